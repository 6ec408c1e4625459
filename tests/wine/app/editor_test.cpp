// The record editor through the native controls: what a new window shows, carry-over from the
// ID below, trimming, Enter in both boxes, typing limits and spin controls, the Disable box,
// the error box for an ID box that holds no transmitter ID, and code page 1252.

#include "binding_tests.h"
#include "box_watcher.h"
#include "checks.h"
#include "input.h"
#include "telvora_fixture.h"
#include "vcl/win32/bound_window.h"
#include "vcl/win32/message_loop.h"

namespace wine_app {

namespace {

using wine_checks::check;
using wine_checks::check_equal;
using wine_input::Click;
using wine_input::ClickAt;
using wine_input::Key;
using wine_input::Type;

// Reads what the model's table stores for an ID rather than what a control shows, so checks can
// tell storing apart from display.
std::string capcode(TelvoraWindow& t, int id) { return std::string(t.form().Table.Capcode[id].view()); }
std::string pager_text(TelvoraWindow& t, int id) { return std::string(t.form().Table.PagerText[id].view()); }

void start_state() {
    wine_checks::section("a new window");
    TelvoraWindow t;
    const std::pair<const char*, const char*> texts[] = {
        {"Comtxt", "1"}, {"SysTxt", "0"}, {"FltTxt", "0"}, {"Lev1Txt", ""}, {"Lev2Txt", ""},
        {"IDtxt", "0"},  {"Captxt", ""},  {"Msgtxt", ""},
    };
    // Each entry of the table above becomes one check, labelled with the control's name.
    for (const auto& [name, text] : texts) check_equal(t.text(name), std::string(text), std::string(name) + " shows");
    check(t.checked("Rategrp_0") && !t.checked("Rategrp_1") && !t.checked("Rategrp_2"), "Slow Rate is selected");
    check(!t.checked("DisableCk"), "Disable this ID is clear");
    check_equal(t.status(), std::string(), "the status bar is empty");
    check_equal(t.focused(), std::string("Comtxt"), "the focus starts in the Com Port box");
    // Expects the table's rate code 4 for ID 0, which goes with Slow Rate being selected. Medium
    // Rate stores 2, as carry_over checks.
    check_equal(t.form().Table.RateCode[0], 4, "ID 0 is shown, so its rate is slow");
}

// ID 1, reached with Up, shows no capcode even though ID 0 has one. ID 2, reached with the spin
// arrow, shows and stores ID 1's capcode and rate. The test pins both outcomes.
void carry_over() {
    wine_checks::section("defaults from the ID below");
    TelvoraWindow t;
    Click(t.named("Captxt"));
    Type("1111111");
    check_equal(capcode(t, 0), std::string("1111111"), "typing a capcode stores it for ID 0");

    Click(t.named("IDtxt"));
    Key(VK_UP);
    check_equal(t.text("IDtxt"), std::string("1"), "Up in the ID box steps to ID 1");
    check_equal(t.text("Captxt"), std::string(), "ID 1 takes no capcode from ID 0");

    Click(t.named("Captxt"));
    Type("7654321");
    Click(t.named("Rategrp_1"));
    check(t.checked("Rategrp_1") && !t.checked("Rategrp_0"), "a click selects Medium Rate");
    check_equal(t.form().Table.RateCode[1], 2, "and stores rate 2 for ID 1");

    ClickAt(t.named("IDupdn"), 7, 4);  // the upper arrow
    check_equal(t.text("IDtxt"), std::string("2"), "the spin control's upper arrow steps to ID 2");
    check_equal(t.text("Captxt"), std::string("7654321"), "ID 2 shows ID 1's capcode");
    check(t.checked("Rategrp_1"), "and ID 1's rate");
    check_equal(capcode(t, 2), std::string("7654321"), "both are stored for ID 2");
    check_equal(t.form().Table.RateCode[2], 2, "rate 2 stored for ID 2");

    // Changing ID 2's capcode and then reading ID 1 shows that the carried value was copied into
    // ID 2's own slot.
    t.type_into("Captxt", "5");
    check_equal(capcode(t, 2), std::string("5"), "a new capcode for ID 2");
    check_equal(capcode(t, 1), std::string("7654321"), "leaves ID 1's as it was");
}

void trimming() {
    wine_checks::section("trimming");
    TelvoraWindow t;
    // Blanks and a tab are seeded straight into the table. Showing the ID must trim both the
    // display and the stored text.
    t.form().Table.PagerText[3].assign("  Front door \t");
    t.form().Table.PagerText[4].assign("   ");
    t.type_into("IDtxt", "3");
    check_equal(t.text("Msgtxt"), std::string("Front door"), "ID 3's text shows without blanks around it");
    check_equal(pager_text(t, 3), std::string("Front door"), "and is stored so");
    // Up in the ID box steps from 3 to 4, whose all-blank text trims to empty.
    Key(VK_UP);
    check_equal(t.text("Msgtxt"), std::string(), "a text of blanks only shows empty");
    check_equal(pager_text(t, 4), std::string(), "and is stored empty");
}

void enter_keys() {
    wine_checks::section("Enter");
    TelvoraWindow t;
    t.form().Table.PagerText[1].assign("Lobby");
    Click(t.named("Msgtxt"));
    // "Hall" goes into ID 0's text first, so the later selection check expects 0..4, the four
    // characters of Hall.
    Type("Hall");
    Click(t.named("Captxt"));
    Type("123");
    Key(VK_RETURN);
    check_equal(t.focused(), std::string("Msgtxt"), "Enter in the capcode box moves to the text box");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(t.named("Msgtxt"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    check(start == 0 && end == 4,
          "whose whole text is selected (" + std::to_string(start) + ".." + std::to_string(end) + ")");
    check_equal(t.text("Captxt"), std::string("123"), "the capcode box keeps its text");

    // This Enter comes from the text box and steps to ID 1, whose seeded "Lobby" replaces Hall on
    // screen.
    Key(VK_RETURN);
    check_equal(t.text("IDtxt"), std::string("1"), "Enter in the text box shows the next ID");
    check_equal(t.text("Msgtxt"), std::string("Lobby"), "with its text");
    check_equal(t.focused(), std::string("Msgtxt"), "and the focus stays in the text box");

    // 255 is the last ID, so Enter there must leave the ID box as it is.
    t.type_into("IDtxt", "255");
    Click(t.named("Msgtxt"));
    Key(VK_RETURN);
    check_equal(t.text("IDtxt"), std::string("255"), "Enter on ID 255 stays there");
}

void limits_and_spins() {
    wine_checks::section("typing limits and spin controls");
    TelvoraWindow t;
    // No click comes first: a new window starts with the focus in Comtxt and its text selected, so
    // typing replaces the "1".
    Type("3");
    check_equal(t.text("Comtxt"), std::string("3"), "typing over the selected Com Port replaces it");
    Type("4");
    check_equal(t.text("Comtxt"), std::string("3"), "a second character does not fit (MaxLength 1)");
    HWND arrows = t.named("Comupdn");
    // Two upper clicks from 3 would reach 5 but stop at 4. The five lower clicks at (7, 17) below
    // then stop at 1.
    ClickAt(arrows, 7, 4);
    ClickAt(arrows, 7, 4);
    check_equal(t.text("Comtxt"), std::string("4"), "the upper arrow stops at 4");
    for (int i = 0; i < 5; ++i) ClickAt(arrows, 7, 17);
    check_equal(t.text("Comtxt"), std::string("1"), "the lower arrow stops at 1");

    Click(t.named("FltTxt"));
    // 32 Up presses from 0 would reach 32; the box is expected to stop at 30.
    for (int i = 0; i < 32; ++i) Key(VK_UP);
    check_equal(t.text("FltTxt"), std::string("30"), "Up in Fault in Hrs stops at 30");
    t.type_into("SysTxt", "9999");
    check_equal(t.text("SysTxt"), std::string("9999"), "System ID takes any typed text");
    Key(VK_DOWN);
    // The typed 9999 lies above the range. Down steps as if from 255 and gives 254.
    check_equal(t.text("SysTxt"), std::string("254"), "Down from a value above the range steps from 255");

    // 26 letters are typed and only 25 kept, so the z is dropped.
    t.type_into("Msgtxt", "abcdefghijklmnopqrstuvwxyz");
    check_equal(t.text("Msgtxt"), std::string("abcdefghijklmnopqrstuvwxy"), "the text box takes 25 characters");
}

void disable_box() {
    wine_checks::section("the Disable box");
    TelvoraWindow t;
    Click(t.named("DisableCk"));
    check(t.checked("DisableCk"), "a click ticks it");
    check_equal(t.form().Table.DisabledFlag[0], 1, "and stores 1");
    // Space reaches the Disable box because the click before left the focus on it.
    Key(VK_SPACE);
    check(!t.checked("DisableCk"), "Space on it clears it");
    check_equal(t.form().Table.DisabledFlag[0], 0, "and stores 0");
    // The flag is seeded directly in the table. Showing ID 6 must tick the box and leave the
    // stored flag at 1.
    t.form().Table.DisabledFlag[6] = 1;
    t.type_into("IDtxt", "6");
    check(t.checked("DisableCk"), "showing a disabled ID ticks the box");
    check_equal(t.form().Table.DisabledFlag[6], 1, "and leaves its flag at 1");
}

void check_error_box(const std::vector<wine_boxes::shown_box>& boxes, const std::string& text,
                     const std::string& what) {
    // Returns after the count check unless exactly one box was seen, so boxes[0] is only read when
    // it exists.
    if (!check_equal(boxes.size(), std::size_t{1}, what + ": one box")) return;
    check_equal(boxes[0].caption, std::string("Telvora 2"), what + ": caption");
    check_equal(boxes[0].text, text, what + ": text");
    check(boxes[0].stop_icon, what + ": the stop icon");
}

void bad_ids() {
    wine_checks::section("the error box for a bad ID");
    TelvoraWindow t;
    Click(t.named("Captxt"));
    Type("42");
    // The typing runs inside during so that the modal error box is read and closed with OK.
    // Without the watcher it would block the test.
    auto boxes = wine_boxes::during([&] { t.type_into("IDtxt", "x"); });
    check_error_box(boxes, "'x' is not a valid integer value.", "letters in the ID box");
    check_equal(t.text("IDtxt"), std::string("x"), "the box keeps what was typed");
    check_equal(t.text("Captxt"), std::string("42"), "the record controls show the record before");

    // With "x" still in the ID box, a capcode edit shows the same error and stores nothing for ID
    // 0.
    boxes = wine_boxes::during([&] {
        Click(t.named("Captxt"));
        Type("7");
    });
    check_error_box(boxes, "'x' is not a valid integer value.", "typing a capcode then");
    check_equal(capcode(t, 0), std::string("42"), "stores nothing");

    // End then Backspace deletes the lone "x". An empty ID box alone shows no box.
    boxes = wine_boxes::during([&] {
        Click(t.named("IDtxt"));
        Key(VK_END);
        Key(VK_BACK);
    });
    check(boxes.empty(), "emptying the ID box shows nothing");
    boxes = wine_boxes::during([&] {
        Click(t.named("Rategrp_2"));
    });
    // A rate click with the ID box empty gives the error with empty quotes, and the table is left
    // as it was.
    check_error_box(boxes, "'' is not a valid integer value.", "a rate chosen with the ID box empty");
    check(t.checked("Rategrp_2"), "the group keeps the user's choice on screen");
    check_equal(t.form().Table.RateCode[0], 4, "the table keeps ID 0's rate");

    boxes = wine_boxes::during([&] { t.type_into("IDtxt", "256"); });
    // The range error has no full stop after ")", unlike the conversion errors, and the expected
    // text pins that.
    check_error_box(boxes, "'256' is not a valid transmitter ID (0 to 255)",
                    "an ID beyond 255 (no full stop after \")\")");
}

void code_page() {
    wine_checks::section("code page 1252");
    TelvoraWindow t;
    Click(t.named("Msgtxt"));
    Type("Caf\xE9 \x80");  // é and the euro sign, bytes of code page 1252
    check_equal(pager_text(t, 0), std::string("Caf\xE9 \x80"), "typed characters are stored as their 1252 bytes");
    // Six 1252 bytes give six UTF-16 characters: each byte maps to one character, and the euro
    // sign is U+20AC.
    check(GetWindowTextLengthW(t.named("Msgtxt")) == 6, "and shown as six characters");
    // Posting WM_CHAR delivers a character outside 1252 that Type could not send as a 1252 byte.
    // PumpMessages handles it before the reads below.
    PostMessageW(GetFocus(), WM_CHAR, 0x3A9, 1);  // Greek capital omega: not in 1252
    vcl::win32::PumpMessages();
    check_equal(pager_text(t, 0), std::string("Caf\xE9 \x80?"), "a character outside 1252 is stored as ?");
    check_equal(t.text("Msgtxt"), std::string("Caf\xE9 \x80?"), "and shown as ?");
    // The same character typed over that "?": the model's text stays as it was, and so must
    // the box (the text is read as the box holds it, which FromWide would show as "?" too).
    wine_input::ShiftKey(VK_LEFT);
    // ShiftKey(VK_LEFT) selected the trailing "?", so this omega types over it.
    PostMessageW(GetFocus(), WM_CHAR, 0x3A9, 1);
    vcl::win32::PumpMessages();
    check_equal(pager_text(t, 0), std::string("Caf\xE9 \x80?"), "typed over the ?, it is stored as ? again");
    check(vcl::win32::WindowText(t.named("Msgtxt")) == L"Caf\u00E9 \u20AC?", "and the box shows ?, not the omega");
    // ID 1 is seeded with 1252 bytes. Enter in the text box steps to ID 1 and shows them.
    t.form().Table.PagerText[1].assign("\xC4rger \xDF");
    Key(VK_RETURN);
    check_equal(t.text("Msgtxt"), std::string("\xC4rger \xDF"), "a stored text shows its 1252 characters");
}

}  // namespace

// Runs the groups in order, and each one builds its own TelvoraWindow.
void record_editor_tests() {
    start_state();
    carry_over();
    trimming();
    enter_keys();
    limits_and_spins();
    disable_box();
    bad_ids();
    code_page();
}

}  // namespace wine_app
