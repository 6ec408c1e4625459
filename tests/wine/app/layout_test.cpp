// The window as the Win32 binding builds it, read back from the native windows: the frame
// and client area, every control's class, style, place, text, font and limits, the colours.


#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binding_tests.h"
#include "checks.h"
#include "controls.h"
#include "telvora_fixture.h"

namespace wine_app {

namespace {

using wine_checks::check;
using wine_checks::check_equal;

enum class kind { label, edit, updown, button, panel, group, radio_group, radio, check_box, status_bar };

struct expected_control {
    const char* name;
    kind what;
    const char* parent;  // "" for the form
    const char* text;
    RECT place;  // left, top, right, bottom in the parent's client area
    int font_height;  // 0: the class's own font
    bool bold;
    int limit;  // edit boxes: the most characters typing takes (-1: none)
    int min, max;  // spin controls
};

RECT at(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// The window's layout; the radio buttons are placed as the class library arranges a radio
// group: (345 - 10) / 3 wide, under a caption line of the bold 8 pt font (13 px).
const std::vector<expected_control> layout{
    {"Label1", kind::label, "", "Com Port", at(8, 16, 55, 16), -13, false, 0, 0, 0},
    {"Label5", kind::label, "", "System ID", at(8, 48, 61, 16), -13, false, 0, 0, 0},
    {"Label6", kind::label, "", "Fault in  Hrs", at(8, 80, 69, 16), -13, false, 0, 0, 0},
    {"Label7", kind::label, "", "Set to 0 to disable", at(16, 104, 85, 13), -11, false, 0, 0, 0},
    {"StatusBar1", kind::status_bar, "", "", at(0, 352, 536, 19), 0, false, 0, 0, 0},
    {"Exitbut", kind::button, "", "Exit", at(432, 304, 89, 25), -11, false, 0, 0, 0},
    {"Loadbut", kind::button, "", "Load Data", at(16, 232, 89, 25), -11, false, 0, 0, 0},
    {"Sendbut", kind::button, "", "Send To Device", at(16, 280, 89, 25), -11, false, 0, 0, 0},
    {"Helpbut", kind::button, "", "Help", at(16, 160, 89, 25), -11, false, 0, 0, 0},
    {"Comtxt", kind::edit, "", "1", at(72, 8, 17, 21), -11, false, 1, 0, 0},
    {"Comupdn", kind::updown, "", "", at(89, 8, 15, 21), 0, false, 0, 1, 4},
    {"Panel1", kind::panel, "", "", at(136, 16, 385, 265), 0, false, 0, 0, 0},
    {"Label2", kind::label, "Panel1", "Transmitter ID", at(94, 48, 115, 24), -19, false, 0, 0, 0},
    {"Label3", kind::label, "Panel1", "Pager Capcode", at(72, 96, 132, 24), -19, false, 0, 0, 0},
    {"Label4", kind::label, "Panel1", "Text for Pager / Display", at(16, 144, 193, 24), -19, false, 0, 0, 0},
    {"IDtxt", kind::edit, "Panel1", "0", at(216, 40, 41, 32), -19, false, 3, 0, 0},
    {"IDupdn", kind::updown, "Panel1", "", at(257, 40, 15, 32), 0, false, 0, 0, 255},
    {"Msgtxt", kind::edit, "Panel1", "", at(216, 136, 161, 32), -19, false, 25, 0, 0},
    {"Rategrp", kind::radio_group, "Panel1", " Pulsing rate for the audio alert for this ID", at(16, 192, 345, 49), -11,
     true, 0, 0, 0},
    {"Rategrp_0", kind::radio, "Rategrp", "Slow Rate", at(8, 14, 111, 31), -11, true, 0, 0, 0},
    {"Rategrp_1", kind::radio, "Rategrp", "Medium Rate", at(119, 14, 111, 31), -11, true, 0, 0, 0},
    {"Rategrp_2", kind::radio, "Rategrp", "Fast Rate", at(230, 14, 111, 31), -11, true, 0, 0, 0},
    {"Captxt", kind::edit, "Panel1", "", at(216, 88, 89, 32), -19, false, 7, 0, 0},
    {"DisableCk", kind::check_box, "Panel1", "Disable this ID", at(16, 16, 113, 17), -11, true, 0, 0, 0},
    {"SysTxt", kind::edit, "", "0", at(80, 40, 33, 21), -11, false, -1, 0, 0},
    {"SysUD", kind::updown, "", "", at(113, 40, 15, 21), 0, false, 0, 0, 255},
    {"FltTxt", kind::edit, "", "0", at(80, 80, 33, 21), -11, false, -1, 0, 0},
    {"FltUD", kind::updown, "", "", at(113, 80, 15, 21), 0, false, 0, 0, 30},
    {"GroupBox1", kind::group, "", "Pager Escalation Capcodes", at(136, 296, 281, 49), -11, true, 0, 0, 0},
    {"Label8", kind::label, "GroupBox1", "Level 1", at(8, 24, 43, 13), -11, true, 0, 0, 0},
    {"Label9", kind::label, "GroupBox1", "Level 2", at(152, 24, 43, 13), -11, true, 0, 0, 0},
    {"Lev1Txt", kind::edit, "GroupBox1", "", at(56, 16, 65, 24), -13, true, 7, 0, 0},
    {"Lev2Txt", kind::edit, "GroupBox1", "", at(200, 16, 65, 24), -13, true, 7, 0, 0},
};

std::string class_of(kind what) {
    switch (what) {
        case kind::label: return "Static";
        case kind::edit: return "Edit";
        case kind::updown: return "msctls_updown32";
        case kind::panel: return "TPanel";
        case kind::status_bar: return "msctls_statusbar32";
        default: return "Button";
    }
}

// The Button class's style for each of its kinds; -1 for the other classes.
long button_style(kind what) {
    switch (what) {
        case kind::button: return BS_PUSHBUTTON;
        case kind::group:
        case kind::radio_group: return BS_GROUPBOX;
        case kind::radio: return BS_AUTORADIOBUTTON;
        case kind::check_box: return BS_AUTOCHECKBOX;
        default: return -1;
    }
}

std::string rect_text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

void check_frame(TelvoraWindow& telvora) {
    HWND form = telvora.handle();
    check_equal(wine_controls::ClassOf(form), std::string("TForm1"), "the window's class");
    check_equal(wine_controls::TextOf(form), std::string("Telvora Device Programming  V. 2.0"), "the caption");
    RECT outer;
    GetWindowRect(form, &outer);
    check_equal(rect_text(outer), std::string("148,113 544x398"), "the frame: place and size");
    RECT client;
    GetClientRect(form, &client);
    check_equal(rect_text(client), std::string("0,0 536x371"), "the client area");
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    check((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW,
          "sizeable frame, system menu, minimise and maximise boxes");
    check((GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) == 0, "no help button in the caption bar");
    check(SendMessageW(form, WM_GETICON, ICON_BIG, 0) != 0 && SendMessageW(form, WM_GETICON, ICON_SMALL, 0) != 0,
          "the window has its icons");
}

// The face the windows' fonts resolve to on this machine, with its cell: the layout is
// designed for MS Sans Serif, which the test prefix must have (wine's own raster font,
// installed there by run-wine.sh --wine-dialog-fonts).
void check_font(HWND window, const expected_control& want) {
    auto* font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    if (!check(font != nullptr && GetObjectW(font, sizeof logical, &logical) != 0,
               std::string(want.name) + " has a font of its own")) {
        return;
    }
    check_equal(wine_controls::Utf8(logical.lfFaceName), std::string("MS Sans Serif"),
                std::string(want.name) + "'s font face");
    check_equal(static_cast<int>(logical.lfHeight), want.font_height, std::string(want.name) + "'s font height");
    check_equal(logical.lfWeight >= FW_BOLD, want.bold, std::string(want.name) + " bold");
}

void report_resolved_faces(HWND form) {
    std::set<std::tuple<int, bool>> seen;
    for (const expected_control& want : layout) {
        if (want.font_height == 0 || !seen.insert({want.font_height, want.bold}).second) continue;
        HWND window = wine_controls::FindNamed(form, want.name);
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        // GetTextFace names the face asked for even when a font substitute stood in for it, so
        // the font's kind tells: MS Sans Serif is a raster font, a stand-in such as Liberation
        // Sans an outline one.
        const bool raster = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
        check(wine_controls::Utf8(face) == "MS Sans Serif" && raster,
              "height " + std::to_string(want.font_height) + (want.bold ? " bold" : "") + " resolves to the face " +
                  wine_controls::Utf8(face) + (raster ? " (raster" : " (outline") + ", cell " +
                  std::to_string(metrics.tmAveCharWidth) + " x " + std::to_string(metrics.tmHeight) +
                  "): MS Sans Serif, the raster font; without it, install fonts-wine and run in a prefix "
                  "with wine's dialog fonts (run-wine.sh --wine-dialog-fonts)");
    }
}

int caption_width(HWND window) {
    const std::wstring text = wine_controls::Wide(wine_controls::TextOf(window));
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

void check_control(TelvoraWindow& telvora, const expected_control& want) {
    const std::string name = want.name;
    HWND window = telvora.named(name);
    if (!check(window != nullptr, name + " has a window")) return;
    check_equal(wine_controls::ClassOf(window), class_of(want.what), name + "'s class");
    if (const long style = button_style(want.what); style >= 0) {
        check_equal(GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK, style, name + "'s button style");
    }
    HWND parent = *want.parent != '\0' ? telvora.named(want.parent) : telvora.handle();
    check(GetParent(window) == parent, name + " sits in " + (*want.parent != '\0' ? want.parent : "the form"));
    check_equal(rect_text(wine_controls::PlaceInParent(window)), rect_text(want.place), name + "'s place");
    check(IsWindowVisible(window) != FALSE, name + " is visible");
    if (want.what != kind::updown) check_equal(wine_controls::TextOf(window), std::string(want.text), name + "'s text");
    if (want.font_height != 0) check_font(window, want);
    if (want.what == kind::label) {
        const int width = caption_width(window);
        check(width <= want.place.right - want.place.left,
              name + "'s caption fits its width (" + std::to_string(width) + " px)");
    }
    if (want.what == kind::edit) {
        const auto limit = static_cast<long long>(SendMessageW(window, EM_GETLIMITTEXT, 0, 0));
        if (want.limit > 0) {
            check_equal(limit, static_cast<long long>(want.limit), name + " takes at most that many characters");
        } else {
            check(limit >= 0x7FFFFFFE, name + " takes any length");
        }
    }
    if (want.what == kind::updown) {
        int low = -1;
        int high = -1;
        SendMessageW(window, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        check_equal(std::to_string(low) + ".." + std::to_string(high),
                    std::to_string(want.min) + ".." + std::to_string(want.max), name + "'s range");
    }
}

// The room a button-class control leaves its caption, from the Button class's drawing: a
// push button's text inside its edges and focus rectangle, a check box's or radio button's
// right of its box, a group box's on its top line between the frame's corners.
int caption_room(HWND window, kind what) {
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    switch (what) {
        case kind::button: return width - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
        case kind::check_box:
        case kind::radio: return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
        case kind::group:
        case kind::radio_group: return width - 2 * 10;
        default: return width;
    }
}

// Every caption seen whole in the fonts the window resolves (the layout's own face, MS Sans
// Serif): the labels are checked with their places above; here the buttons, the check box,
// the radio buttons and the group captions. So the binding needs no rule of its own for texts
// wider than their controls (app/README.md, "Text fit").
void check_captions_fit(TelvoraWindow& telvora) {
    for (const expected_control& want : layout) {
        if (*want.text == '\0' || button_style(want.what) < 0) continue;
        HWND window = telvora.named(want.name);
        const int width = caption_width(window);
        const int room = caption_room(window, want.what);
        check(width <= room, std::string(want.name) + "'s caption, " + std::to_string(width) + " px, fits its room of " +
                                 std::to_string(room) + " px");
    }
}

// The widest value each edit box is made for fits its formatting rectangle: one digit for the
// COM port, the spin boxes' largest positions, seven digits for the capcodes (in MS Sans Serif
// every digit is as wide as "0"). The pager text box scrolls by design.
void check_values_fit(TelvoraWindow& telvora) {
    const std::pair<const char*, int> boxes[] = {{"Comtxt", 1}, {"SysTxt", 3}, {"FltTxt", 2}, {"IDtxt", 3},
                                                 {"Captxt", 7}, {"Lev1Txt", 7}, {"Lev2Txt", 7}};
    for (const auto& [name, digits] : boxes) {
        HWND box = telvora.named(name);
        RECT area{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        const std::wstring value(static_cast<std::size_t>(digits), L'0');
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, value.c_str(), digits, &size);
        int widest = 0;
        for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
            SIZE one{};
            GetTextExtentPoint32W(dc, &digit, 1, &one);
            widest = std::max(widest, static_cast<int>(one.cx));
        }
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        const int needed = widest * digits;
        check(needed <= area.right - area.left && size.cy <= area.bottom - area.top,
              std::string(name) + ": " + std::to_string(digits) + " digits, " + std::to_string(needed) + " x " +
                  std::to_string(size.cy) + " px, fit " + std::to_string(area.right - area.left) + " x " +
                  std::to_string(area.bottom - area.top));
    }
}

// The form, the panel, the group box and the labels show the button face colour.
void check_colours(TelvoraWindow& telvora) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct spot {
        const char* where;
        const char* window;  // "" for the form
        int x, y;
    };
    const spot spots[] = {
        {"the form", "", 4, 140},
        {"the panel", "Panel1", 300, 20},
        {"the group box", "GroupBox1", 135, 40},
        {"Label7's background", "Label7", 84, 12},
    };
    UpdateWindow(telvora.handle());
    RedrawWindow(telvora.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (const spot& s : spots) {
        HWND window = *s.window != '\0' ? telvora.named(s.window) : telvora.handle();
        HDC dc = GetDC(window);
        const COLORREF pixel = GetPixel(dc, s.x, s.y);
        ReleaseDC(window, dc);
        check_equal(static_cast<long long>(pixel), static_cast<long long>(face),
                    std::string(s.where) + " is button face colour");
    }
}

}  // namespace

void layout_tests() {
    wine_checks::section("layout");
    TelvoraWindow telvora;
    check_frame(telvora);
    report_resolved_faces(telvora.handle());
    for (const expected_control& want : layout) check_control(telvora, want);
    check_equal(wine_controls::NamedChildren(telvora.handle()).size(), layout.size(),
                "no other named window in the form");
    check_colours(telvora);
    wine_checks::section("every caption and value fits");
    check_captions_fit(telvora);
    check_values_fit(telvora);
}

}  // namespace wine_app
