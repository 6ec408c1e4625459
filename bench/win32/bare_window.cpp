// The yardstick for telvora.exe's start-up: a plain Win32 window with as many native controls
// of each kind as telvora's window has, and nothing else (no model, no fonts of its own, no
// icon, no help). Used by startup.sh; not a test.

#include <windows.h>

#include <commctrl.h>

namespace {

// Controls of each kind in telvora's window.
constexpr int kLabels = 9;
constexpr int kEditBoxes = 8;
constexpr int kButtons = 4;
constexpr int kRadioButtons = 3;
constexpr int kSpinControls = 4;

// Places controls left to right, top to bottom, inside a parent.
class Flow {
public:
    // Placement starts at (8, 8); each item is itemWidth by itemHeight, with a 4-pixel gap to its
    // right and below it.
    Flow(HWND parent, int width, int itemWidth, int itemHeight)
        : parent_(parent), width_(width), itemWidth_(itemWidth), itemHeight_(itemHeight) {}
    HWND add(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle = 0) {
        // The wrap test runs before each placement. With width 520 and items 100 wide, x goes 8,
        // 112, 216 and 320, and the next x of 424 wraps because 424 + 100 > 520, so a row holds
        // four. If itemWidth + 8 exceeds width, even the first item moves down a row.
        if (x_ + itemWidth_ > width_) {
            x_ = 8;
            y_ += itemHeight_ + 4;
        }
        HWND made = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x_, y_, itemWidth_,
                                    itemHeight_, parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Without WM_SETFONT a control would draw in the system font. FALSE skips the redraw,
        // since nothing is shown before ShowWindow.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        x_ += itemWidth_ + 4;
        return made;
    }

private:
    HWND parent_;
    int width_, itemWidth_, itemHeight_;
    int x_ = 8;
    int y_ = 8;
};

// DefWindowProcW turns WM_CLOSE, which launch_until_shown posts, into DestroyWindow. The
// WM_DESTROY handled here then posts WM_QUIT, and that ends WinMain's message loop.
LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Registers the up-down and status bar classes that the UPDOWN_CLASSW and STATUSCLASSNAMEW
    // windows below need.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = window_proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_OVERLAPPEDWINDOW, 148, 113, 544, 398, nullptr,
                                  nullptr, instance, nullptr);

    // The 29 controls, placed four to a row with rows 28 pixels apart, fill eight rows, the last
    // at y 204.
    Flow flow(window, 520, 100, 24);
    for (int i = 0; i < kLabels; ++i) flow.add(L"Static", L"Label", SS_LEFT);
    for (int i = 0; i < kEditBoxes; ++i) flow.add(L"Edit", L"0", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    for (int i = 0; i < kSpinControls; ++i) flow.add(UPDOWN_CLASSW, nullptr, 0);
    for (int i = 0; i < kButtons; ++i) flow.add(L"Button", L"Button", WS_TABSTOP | BS_PUSHBUTTON);
    flow.add(L"Button", L"Check box", WS_TABSTOP | BS_AUTOCHECKBOX);
    flow.add(L"Static", nullptr, SS_ETCHEDFRAME);  // the panel
    flow.add(L"Button", L"Group", BS_GROUPBOX);
    HWND radioGroup = flow.add(L"Button", L"Radio group", BS_GROUPBOX);
    // The radios are children of the group box and flow in its coordinates. With width 100 and
    // items 30 wide, x goes 8 then 42, and the third radio wraps to y 32.
    Flow radios(radioGroup, 100, 30, 20);
    for (int i = 0; i < kRadioButtons; ++i) radios.add(L"Button", L"R", BS_AUTORADIOBUTTON);
    // A zero size is enough, because a status bar places itself along the bottom edge of its
    // parent.
    CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window, nullptr,
                    instance, nullptr);

    ShowWindow(window, SW_SHOW);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; the > 0 test ends the loop on either.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
