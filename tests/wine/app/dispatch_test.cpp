// The one guarded dispatch: handlers nested inside other handlers, exceptions of every kind
// shown once in the platform's error box and never through a window procedure, and a status
// text painted while its handler still blocks.

#include <stdexcept>
#include <vector>

#include "binding_tests.h"
#include "box_watcher.h"
#include "checks.h"
#include "input.h"
#include "telvora_fixture.h"
#include "vcl/exception.h"

namespace wine_app {

namespace {

using wine_checks::check;
using wine_checks::check_equal;
using wine_input::Click;
using wine_input::Key;
using wine_input::Type;

// ID 1 differs from ID 0 in every control the editor shows.
void seed_id_1(TelvoraWindow& t) {
    t.form().Table.RateCode[1] = 1;
    t.form().Table.DisabledFlag[1] = 1;
    t.form().Table.Capcode[1].assign("1234567");
    t.form().Table.PagerText[1].assign(" Lobby ");
}

void nested_handlers() {
    wine_checks::section("nested handlers");
    TelvoraWindow t;
    seed_id_1(t);
    Click(t.named("Msgtxt"));
    auto boxes = wine_boxes::during([] { Key(VK_RETURN); });
    check(boxes.empty(), "Enter in the text box shows no box");
    check_equal(t.text("IDtxt"), std::string("1"), "the spin control wrote the next ID");
    check(t.checked("DisableCk"), "the ID's handler ticked the Disable box");
    check(t.checked("Rategrp_2") && !t.checked("Rategrp_0"), "selected Fast Rate");
    check_equal(t.text("Captxt"), std::string("1234567"), "showed the capcode");
    check_equal(t.text("Msgtxt"), std::string("Lobby"), "and the trimmed text");
    check_equal(std::string(t.form().Table.PagerText[1].view()), std::string("Lobby"),
                "whose own handler stored it trimmed");
    check_equal(t.form().Table.DisabledFlag[1], 1, "the box's handler stored the flag the ID had");
    check_equal(t.form().Table.RateCode[0], 4, "ID 0 is left as it was");
}

void check_one_box(const std::vector<wine_boxes::shown_box>& boxes, const std::string& text, const std::string& what) {
    if (!check_equal(boxes.size(), std::size_t{1}, what + ": shown once")) return;
    check(boxes[0].caption == "Telvora 2" && boxes[0].stop_icon, what + ": captioned Telvora 2, stop icon");
    check_equal(boxes[0].text, text, what + ": text");
}

void exception_display() {
    wine_checks::section("the exception display");
    TelvoraWindow t;
    seed_id_1(t);
    // A failure deep inside: Enter in the text box runs the spin control, the ID box's
    // handler, and from there the rate group's handler, which fails.
    t.form().Rategrp->OnClick = [](vcl::TObject*) { throw vcl::EConvertError("Rate refused"); };
    Click(t.named("Msgtxt"));
    auto boxes = wine_boxes::during([] { Key(VK_RETURN); });
    check_one_box(boxes, "Rate refused.", "an exception three handlers deep");
    check_equal(t.text("IDtxt"), std::string("1"), "what ran before it stays done: the next ID");
    check(t.checked("DisableCk"), "and its Disable tick");
    check(t.checked("Rategrp_2"), "the rate group shows the selection the model holds");
    check_equal(t.text("Captxt"), std::string(), "nothing after it ran: the capcode box still shows ID 0's");

    t.form().Loadbut->OnClick = [](vcl::TObject*) { throw std::runtime_error("Disk full"); };
    boxes = wine_boxes::during([&] { Click(t.named("Loadbut")); });
    check_one_box(boxes, "Disk full.", "an exception that is not the library's");
    t.form().Sendbut->OnClick = [](vcl::TObject*) { throw 42; };
    boxes = wine_boxes::during([&] { Click(t.named("Sendbut")); });
    check_one_box(boxes, "Unknown exception.", "something thrown that is no exception");

    t.type_into("IDtxt", "2");
    Click(t.named("Captxt"));
    Type("99");
    check_equal(std::string(t.form().Table.Capcode[2].view()), std::string("99"), "the window works on afterwards");
}

// Counts pixels of the bar that differ from its background colour: the text's ink.
int ink_in(HWND bar) {
    RECT client;
    GetClientRect(bar, &client);
    HDC dc = GetDC(bar);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int ink = 0;
    for (int y = 3; y < client.bottom - 3; ++y) {
        for (int x = 4; x < 200; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (pixel != face && pixel != CLR_INVALID && GetRValue(pixel) < 128) ++ink;
        }
    }
    ReleaseDC(bar, dc);
    return ink;
}

void status_painted_at_once() {
    wine_checks::section("a status text painted inside a blocking handler");
    TelvoraWindow t;
    HWND bar = t.named("StatusBar1");
    const int before = ink_in(bar);
    int during = -1;
    bool nothing_pending = false;
    // The handler sets the text and looks at the screen before it returns to the loop, as a
    // handler blocked on the serial line would leave it.
    t.form().Loadbut->OnClick = [&](vcl::TObject*) {
        t.form().StatusBar1->SetSimpleText("Trying to connect to device ");
        during = ink_in(bar);
        nothing_pending = GetUpdateRect(bar, nullptr, FALSE) == FALSE;
    };
    Click(t.named("Loadbut"));
    check_equal(before, 0, "the empty bar has no ink");
    check(during > 20, "the text is on the bar before the handler returns (" + std::to_string(during) + " pixels)");
    check(nothing_pending, "and nothing of the bar waits to be painted");
    check_equal(t.status(), std::string("Trying to connect to device "), "the bar holds the text");
}

}  // namespace

void dispatch_tests() {
    nested_handlers();
    exception_display();
    status_painted_at_once();
}

}  // namespace wine_app
