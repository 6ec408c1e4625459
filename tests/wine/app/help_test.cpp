// Help and F1 through the Win32 help window, wired as telvora.exe wires it: the window owned
// by the main window, the contents and every context topic, links followed with the
// keyboard, Contents and Back; a missing file reported in the program's message box.

#include <filesystem>
#include <variant>

#include "app/win32/help_engine.h"
#include "binding_tests.h"
#include "box_watcher.h"
#include "checks.h"
#include "controls.h"
#include "help/core/help_file.h"
#include "help/win32/help_viewer.h"
#include "help/win32/help_window.h"
#include "input.h"
#include "telvora_fixture.h"
#include "vcl/win32/cp1252.h"

namespace wine_app {

namespace {

using wine_checks::check;
using wine_checks::check_equal;
using wine_input::Click;
using wine_input::Key;

// The viewer and the engine as telvora.exe makes them, around a window made after them.
class HelpRig {
public:
    // window_ is declared before viewer_, so it is already null when the viewer is built. Until
    // attach, the owner callback gives no handle. The message callback goes through window_ with
    // no check, so attach has to come before anything that reports a message. engine_ is built
    // after viewer_, which it takes.
    explicit HelpRig(std::vector<std::filesystem::path> folders = {})
        : viewer_([this] { return window_ != nullptr ? window_->handle() : nullptr; },
                  [this](const std::wstring& text) { window_->application().ShowMessage(vcl::win32::FromWide(text)); },
                  std::move(folders)),
          engine_(viewer_) {}
    vcl::HelpEngine* engine() { return &engine_; }
    void attach(TelvoraWindow& window) { window_ = &window; }
    // Null until the viewer has opened a help window.
    telvora::help::HelpWindow* help() const { return viewer_.window(); }

private:
    TelvoraWindow* window_ = nullptr;
    telvora::help::HelpViewer viewer_;
    telvora::WindowsHelpEngine engine_;
};

// The first child of the topic view class inside the help window.
HWND topic_view(HWND help) { return FindWindowExW(help, nullptr, telvora::help::kTopicViewClass, nullptr); }

// "(no window)" makes a check with no help window fail with a readable value instead of going
// through a null pointer.
std::string shown_title(const HelpRig& rig) {
    return rig.help() != nullptr ? wine_controls::TextOf(topic_view(rig.help()->handle())) : std::string("(no window)");
}

void topics(const telvora::help::Document& document) {
    wine_checks::section("Help and F1 open the help window");
    HelpRig rig;
    TelvoraWindow t(rig.engine());
    rig.attach(t);

    Click(t.named("Helpbut"));
    if (!check(rig.help() != nullptr, "the Help button opens the help window")) return;
    HWND help = rig.help()->handle();
    check(IsWindowVisible(help) != FALSE, "which is on the screen");
    check(GetWindow(help, GW_OWNER) == t.handle(), "owned by the main window");
    check_equal(wine_controls::TextOf(help), document.contents().title, "captioned with the file's title");
    check_equal(shown_title(rig), document.contents().title, "showing the contents topic");

    // Uses Rategrp_1 where focus_test uses Rategrp_0; both expect topic 600.
    const std::pair<const char*, unsigned> contexts[] = {
        {"Loadbut", 100}, {"Sendbut", 200}, {"IDtxt", 300}, {"Captxt", 400}, {"Msgtxt", 500},
        {"Rategrp_1", 600}, {"FltTxt", 750}, {"Lev1Txt", 850},
    };
    for (const auto& [control, context] : contexts) {
        SetFocus(t.named(control));
        Key(VK_F1, t.named(control));
        // A context missing from the file gives "?", which no title matches, so that check fails.
        const telvora::help::Topic* topic = document.findContext(context);
        check_equal(shown_title(rig), topic != nullptr ? topic->title : std::string("?"),
                    std::string("F1 in ") + control + " shows topic " + std::to_string(context));
        // Every F1 must reuse the window the Help button opened, not open another one.
        check(rig.help() != nullptr && rig.help()->handle() == help, "in the same help window");
    }
}

void links(const telvora::help::Document& document) {
    wine_checks::section("links, Back and Contents");
    HelpRig rig;
    TelvoraWindow t(rig.engine());
    rig.attach(t);
    Click(t.named("Helpbut"));
    if (!check(rig.help() != nullptr, "the help window is open")) return;
    HWND view = topic_view(rig.help()->handle());
    const auto targets = document.contents().links();
    if (!check(targets.size() >= 2, "the contents topic has links")) return;

    // The first Tab marks the contents' first link and the second marks targets[1], which Enter
    // then follows.
    Key(VK_TAB, view);
    Key(VK_TAB, view);
    Key(VK_RETURN, view);
    check_equal(rig.help()->currentTopic(), targets[1], "Tab, Tab, Enter follows the contents' second link");
    check_equal(shown_title(rig), document.linkTarget(targets[1]).title, "and shows that topic");
    Key(VK_BACK, view);
    check_equal(shown_title(rig), document.contents().title, "Backspace goes back");
    // After Back no link is marked, so Shift+Tab must wrap to the last link. ShiftKey takes no
    // window and sends to the focused one.
    wine_input::ShiftKey(VK_TAB);
    Key(VK_RETURN, view);
    check_equal(rig.help()->currentTopic(), targets.back(), "Shift+Tab from no mark reaches the last link");
    // Dialog item 1 is treated as the Contents button and item 2 as Back.
    Click(GetDlgItem(rig.help()->handle(), 1));
    check_equal(shown_title(rig), document.contents().title, "the Contents button shows the contents");
    Click(GetDlgItem(rig.help()->handle(), 2));
    // Back from the contents returns to the topic shown before them, the last link's target.
    check_equal(rig.help()->currentTopic(), targets.back(), "the Back button the topic before");
}

// A notch scrolls three lines; a smooth wheel or a touchpad sends parts of a notch, which
// add up to the same.
void wheel() {
    wine_checks::section("the wheel scrolls the topic");
    HelpRig rig;
    TelvoraWindow t(rig.engine());
    rig.attach(t);
    Click(t.named("Helpbut"));
    if (!check(rig.help() != nullptr, "the help window is open")) return;
    HWND help = rig.help()->handle();
    // Small enough that the contents need a scroll bar.
    SetWindowPos(help, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);  // the contents scroll
    HWND view = topic_view(help);
    const auto turn = [view](int delta) { SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); };

    turn(-WHEEL_DELTA);
    // The scroll position after one notch down; the later checks measure in multiples of it.
    const int notch = GetScrollPos(view, SB_VERT);
    check(notch > 0, "a notch towards the user scrolls down");
    // With WHEEL_DELTA at 120, three turns of -40 add up to one notch, so the position must
    // double.
    for (int i = 0; i < 3; ++i) turn(-WHEEL_DELTA / 3);
    check_equal(GetScrollPos(view, SB_VERT), 2 * notch, "three thirds of a notch scroll as far as a notch");
    // +40, +20 and +20 make 80, two thirds of a notch. Integer division gives the expected value:
    // with notch 3 it is 6 - 2 = 4.
    turn(WHEEL_DELTA / 3);
    turn(WHEEL_DELTA / 6);
    turn(WHEEL_DELTA / 6);
    check_equal(GetScrollPos(view, SB_VERT), 2 * notch - notch / 3 * 2, "and back up likewise");
}

void missing_file() {
    wine_checks::section("a missing help file");
    // A folder of the test's own; create_directories makes it if needed and does not fail if it
    // already exists.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "telvora-no-help";
    std::filesystem::create_directories(empty);
    HelpRig rig({empty});
    TelvoraWindow t(rig.engine());
    rig.attach(t);
    SetFocus(t.named("Loadbut"));
    // Collects every message box shown while F1 is handled.
    const auto boxes = wine_boxes::during([&] { Key(VK_F1); });
    if (!check_equal(boxes.size(), std::size_t{1}, "F1 shows one message box")) return;
    check_equal(boxes[0].caption, std::string("Telvora 2"), "captioned with the title");
    check(!boxes[0].any_icon, "without an icon, as the program's other messages");
    // The one folder searched is listed joined with the file name, after a newline.
    const std::string expected =
        "The help file \"Telvora2.hlp\" was not found. Looked for:\n" + (empty / "Telvora2.hlp").string();
    check_equal(boxes[0].text, expected, "naming the file and where it was looked for");
    check(rig.help() == nullptr, "and opens no help window");
}

}  // namespace

void help_tests() {
    // Reads the help file once, from the program's folder. If it cannot be read, the problem text
    // goes into the check message and all the help tests are skipped. topics and links take the
    // document to look up the titles they expect.
    const auto opened = telvora::help::openHelpFile("Telvora2.hlp", {telvora::help::programFolder()});
    if (!check(opened.document.has_value(), "Telvora2.hlp beside the test reads: " + opened.problem)) return;
    topics(*opened.document);
    links(*opened.document);
    wheel();
    missing_file();
}

}  // namespace wine_app
