#include "vcl/win32/static_windows.h"


#include <algorithm>

#include "vcl/win32/choice_windows.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/form_window.h"

namespace vcl::win32 {

namespace {

void SetCaption(HWND window, const std::string& caption) {
    const std::wstring text = ToWide(caption);
    if (WindowText(window) != text) SetWindowTextW(window, text.c_str());
}

void RegisterPanelClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;  // subclassed once made
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kPanelClass;
    RegisterClassExW(&windowClass);
}

}  // namespace

// ---- Label --------------------------------------------------------------------------------

LabelWindow::LabelWindow(FormWindow& form, TLabel& label, HWND parent) : BoundWindow(form, label), label_(label) {
    // One line, the caption exactly as it stands (an & is shown, not an underline).
    Attach(CreateChild(L"Static", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent));
    ControlChanged();
}

int LabelWindow::CaptionWidth() const {
    const std::wstring caption = ToWide(label_.Caption());
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    return size.cx;
}

// Like the platform's auto-sized labels, a label grows to the right to show its whole caption
// when the font at hand is wider than the one it was laid out with.
void LabelWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyFont();
    SetCaption(Handle(), label_.Caption());
    TBounds bounds = label_.Bounds();
    bounds.Width = std::max(bounds.Width, CaptionWidth());
    ApplyBounds(bounds);
}

// ---- Panel --------------------------------------------------------------------------------

PanelWindow::PanelWindow(FormWindow& form, TPanel& panel, HWND parent) : BoundWindow(form, panel), panel_(panel) {
    RegisterPanelClass();
    Attach(CreateChild(kPanelClass, 0, 0, parent));
    ControlChanged();
}

void PanelWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    SetCaption(Handle(), panel_.Caption());
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Children keep the positions the layout gives them, measured from the panel's corner; the
// single border is a one-pixel raised edge drawn inside that rectangle.
std::optional<LRESULT> PanelWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto erased = EraseGroupBackground(window, message, wParam, BrushOf(Host().Form().Color()))) return erased;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (panel_.BorderStyle() == TBorderStyle::bsSingle) {
            RECT client;
            GetClientRect(window, &client);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return BoundWindow::Message(window, message, wParam, lParam);
}

// ---- Group box ----------------------------------------------------------------------------

GroupBoxWindow::GroupBoxWindow(FormWindow& form, TGroupBox& box, HWND parent) : BoundWindow(form, box), box_(box) {
    Attach(CreateChild(L"Button", BS_GROUPBOX, 0, parent));
    ControlChanged();
}

void GroupBoxWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    SetCaption(Handle(), box_.Caption());
}

std::optional<LRESULT> GroupBoxWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto erased = EraseGroupBackground(window, message, wParam, BrushOf(Host().Form().Color()))) return erased;
    return BoundWindow::Message(window, message, wParam, lParam);
}

// ---- Status bar ---------------------------------------------------------------------------

// The bar takes the place the model gives it (the model keeps it on the bottom edge), and
// shows one text across its width.
StatusBarWindow::StatusBarWindow(FormWindow& form, TStatusBar& bar, HWND parent) : BoundWindow(form, bar), bar_(bar) {
    Attach(CreateChild(STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, parent));
    ControlChanged();
}

void StatusBarWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    SendMessageW(Handle(), SB_SIMPLE, bar_.SimplePanel() ? TRUE : FALSE, 0);
    const std::wstring text = ToWide(bar_.SimpleText());
    SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

// Paints the bar before returning: a handler that then blocks on the serial line still
// shows its progress.
void StatusBarWindow::RepaintNow() { UpdateWindow(Handle()); }

}  // namespace vcl::win32
