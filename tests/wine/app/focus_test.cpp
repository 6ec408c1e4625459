// Keys and clicks that act on the window rather than on a record: the tab cycle, the arrow
// keys in the rate group, F1 and the Help button, Exit and the close box, resizing.

#include <utility>
#include <vector>

#include "binding_tests.h"
#include "checks.h"
#include "input.h"
#include "telvora_fixture.h"
#include "vcl/win32/message_loop.h"

namespace wine_app {

namespace {

using wine_checks::check;
using wine_checks::check_equal;
using wine_input::Click;
using wine_input::Key;

// Stores each help request as one "file command data" string, so a test can compare all requests
// as text.
class RecordingHelp : public vcl::HelpEngine {
public:
    void Request(const std::string& file, int command, int data) override {
        requests.push_back(file + " " + std::to_string(command) + " " + std::to_string(data));
    }
    std::vector<std::string> requests;
};

// Joins names with single spaces, with none before the first; an empty vector gives "", which is
// how the F1 cases spell "no request".
std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : " ") + name;
    return all;
}

void tab_cycle() {
    wine_checks::section("the tab cycle");
    TelvoraWindow t;
    check_equal(t.focused(), std::string("Comtxt"), "the window opens with the focus in the Com Port box");
    std::vector<std::string> visited;
    // The cycle has 14 stops, so the fourteenth Tab has to land back on Comtxt; this proves it
    // wraps around.
    for (int i = 0; i < 14; ++i) {
        Key(VK_TAB);
        visited.push_back(t.focused());
    }
    check_equal(joined(visited),
                std::string("Helpbut Loadbut Sendbut Exitbut IDtxt Captxt Msgtxt Rategrp_0 DisableCk SysTxt FltTxt "
                            "Lev1Txt Lev2Txt Comtxt"),
                "Tab from the Com Port box visits");
    // Starting again from Comtxt, one Shift+Tab has to wrap backwards to the last stop.
    wine_input::ShiftKey(VK_TAB);
    check_equal(t.focused(), std::string("Lev2Txt"), "Shift+Tab goes back around");

    // Clicking the first rate selects it and focuses it, so the arrow keys below act inside the
    // group. The check expects code 2 to be stored for the second button.
    Click(t.named("Rategrp_0"));
    Key(VK_RIGHT);
    check(t.checked("Rategrp_1"), "Right in the rate group selects the next rate");
    check_equal(t.focused(), std::string("Rategrp_1"), "and moves the focus with it");
    check_equal(t.form().Table.RateCode[0], 2, "which is stored");
    // The first Left goes back to Rategrp_0, and the second wraps round to the last button.
    Key(VK_LEFT);
    Key(VK_LEFT);
    check(t.checked("Rategrp_2"), "Left goes round to the last rate");
    // Tabbing out and back must land on the checked button, not on Rategrp_0, so the group's tab
    // stop follows the selection.
    Key(VK_TAB);
    wine_input::ShiftKey(VK_TAB);
    check_equal(t.focused(), std::string("Rategrp_2"), "the tab cycle reaches the selected rate");
}

void help_keys() {
    wine_checks::section("F1 and Help");
    RecordingHelp help;
    TelvoraWindow t(&help);
    // An empty request means F1 in that control must ask for no help at all. The others use
    // command 1 with the control's context number, and both level boxes share 850.
    const std::pair<const char*, const char*> cases[] = {
        {"Comtxt", ""},
        {"SysTxt", ""},
        {"Helpbut", ""},
        {"Exitbut", ""},
        {"DisableCk", ""},
        {"Loadbut", "Telvora2.hlp 1 100"},
        {"Sendbut", "Telvora2.hlp 1 200"},
        {"IDtxt", "Telvora2.hlp 1 300"},
        {"Captxt", "Telvora2.hlp 1 400"},
        {"Msgtxt", "Telvora2.hlp 1 500"},
        {"Rategrp_0", "Telvora2.hlp 1 600"},
        {"FltTxt", "Telvora2.hlp 1 750"},
        {"Lev1Txt", "Telvora2.hlp 1 850"},
        {"Lev2Txt", "Telvora2.hlp 1 850"},
    };
    for (const auto& [name, request] : cases) {
        SetFocus(t.named(name));
        // Cleared before each key, so only the requests from this F1 are compared.
        help.requests.clear();
        Key(VK_F1);
        check_equal(joined(help.requests), std::string(request), std::string("F1 in ") + name + " asks for");
    }
    help.requests.clear();
    Click(t.named("Helpbut"));
    check_equal(joined(help.requests), std::string("Telvora2.hlp 3 0"), "the Help button asks for the contents");
    help.requests.clear();
    // The focus stays on Helpbut after the click, so Enter and Space each have to give one
    // contents request.
    Key(VK_RETURN);
    Key(VK_SPACE);
    check_equal(joined(help.requests), std::string("Telvora2.hlp 3 0 Telvora2.hlp 3 0"),
                "Enter and Space on the focused Help button click it");
}

// Each case builds its own window in its own scope. Exit must close the serial port exactly once,
// while the close box must not call the serial library at all.
void closing() {
    wine_checks::section("Exit and the close box");
    {
        TelvoraWindow t;
        Click(t.named("Exitbut"));
        check_equal(t.serial.closes, 1, "Exit releases the port");
        check(t.form().Closed(), "and closes the form");
        check(!IsWindowVisible(t.handle()), "whose window is gone from the screen");
    }
    {
        TelvoraWindow t;
        // Posts the command the close box sends and pumps it, rather than clicking the caption
        // bar.
        PostMessageW(t.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        vcl::win32::PumpMessages();
        check(t.form().Closed(), "the close box closes the form");
        check_equal(t.serial.calls, 0, "without a call to the serial library");
    }
}

void resizing() {
    wine_checks::section("resizing");
    TelvoraWindow t;
    // Sets the outer size to 700 x 500 and keeps the position and z-order.
    SetWindowPos(t.handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    vcl::win32::PumpMessages();
    RECT client;
    GetClientRect(t.handle(), &client);
    RECT bar;
    GetWindowRect(t.named("StatusBar1"), &bar);
    // Treats the RECT as two POINTs and maps both corners from screen to client coordinates.
    MapWindowPoints(nullptr, t.handle(), reinterpret_cast<POINT*>(&bar), 2);
    check(bar.left == 0 && bar.right == client.right && bar.bottom == client.bottom && bar.bottom - bar.top == 19,
          "the status bar stays on the bottom edge, across the width");
    check_equal(t.form().ClientWidth(), static_cast<int>(client.right), "the form knows its new width");
    RECT exit;
    GetWindowRect(t.named("Exitbut"), &exit);
    MapWindowPoints(nullptr, t.handle(), reinterpret_cast<POINT*>(&exit), 2);
    // 432,304 is Exitbut's designed place, so it must not follow the new size.
    check(exit.left == 432 && exit.top == 304, "the other controls keep their places");
}

}  // namespace

void focus_tests() {
    tab_cycle();
    help_keys();
    closing();
    resizing();
}

}  // namespace wine_app
