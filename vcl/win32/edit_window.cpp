#include "vcl/win32/edit_window.h"

#include "vcl/win32/cp1252.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/form_window.h"

namespace vcl::win32 {

namespace {
constexpr char kEnter = 13;
constexpr char kEscape = 27;
}  // namespace

EditWindow::EditWindow(FormWindow& form, TEdit& edit, HWND parent) : BoundWindow(form, edit), edit_(edit) {
    Attach(CreateChild(L"Edit", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent));
    ControlChanged();
}

EditWindow::Selection EditWindow::NativeSelection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

void EditWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    // 0: the system's own limit, which is as good as none. Text set here is never cut.
    SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
    const std::wstring text = ToWide(edit_.Text());
    if (WindowText(Handle()) != text) SetWindowTextW(Handle(), text.c_str());
    const Selection shown = NativeSelection();
    if (shown.start != edit_.SelStart() || shown.length != edit_.SelLength()) {
        SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(edit_.SelStart()),
                     static_cast<LPARAM>(edit_.SelStart() + edit_.SelLength()));
    }
}

// EN_CHANGE: the user changed the text (the model's own changes are echoes, ignored). A
// character code page 1252 lacks reaches the model as '?', which the box then shows too,
// even where the model's text comes out unchanged and so tells its view nothing.
void EditWindow::Command(WORD code, HWND) {
    if (code != EN_CHANGE || Reflecting()) return;
    const std::wstring shown = WindowText(Handle());
    if (shown == ToWide(edit_.Text())) return;
    const Selection selection = NativeSelection();
    Dispatch([&] { edit_.UserEdited(FromWide(shown), selection.start, selection.length); });
    if (WindowText(Handle()) != ToWide(edit_.Text())) ControlChanged();
}

std::optional<LRESULT> EditWindow::CtlColor(HDC dc, HWND) {
    SetTextColor(dc, ColorOf(edit_.Font().Color));
    return std::nullopt;
}

void EditWindow::ReportSelection() {
    if (Reflecting()) return;
    const Selection shown = NativeSelection();
    if (shown.start == edit_.SelStart() && shown.length == edit_.SelLength()) return;
    Dispatch([&] { edit_.UserSelected(shown.start, shown.length); });
}

// A typed character: OnKeyPress first. A handler that raised, or that set the key to 0,
// swallows it; one that replaced it has the box take the replacement. Enter and Escape mean
// nothing to a one-line box (it would only beep), so they end with OnKeyPress.
std::optional<LRESULT> EditWindow::Typed(HWND window, WPARAM wParam, LPARAM lParam) {
    const char original = CharFromWide(static_cast<wchar_t>(wParam));
    char key = original;
    if (!Dispatch([&] { edit_.KeyPress(key); }) || key == 0 || key == kEnter || key == kEscape) return 0;
    const WPARAM typed = key == original ? wParam : static_cast<WPARAM>(WideFromChar(key));
    const LRESULT result = Default(window, WM_CHAR, typed, lParam);
    ReportSelection();
    return result;
}

std::optional<LRESULT> EditWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            if (wParam == '\t') break;
            return Typed(window, wParam, lParam);
        case WM_KEYDOWN:
            if ((wParam == VK_UP || wParam == VK_DOWN) && edit_.Buddy() != nullptr) {
                const TArrowKey key = wParam == VK_UP ? TArrowKey::Up : TArrowKey::Down;
                Dispatch([&] { edit_.KeyDown(key); });
                return 0;
            }
            if (auto handled = BoundWindow::Message(window, message, wParam, lParam)) return handled;
            [[fallthrough]];
        case WM_KEYUP:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE: {
            // The caret and the selection move without a text change; the model keeps track.
            const LRESULT result = Default(window, message, wParam, lParam);
            ReportSelection();
            return result;
        }
        default:
            break;
    }
    return BoundWindow::Message(window, message, wParam, lParam);
}

}  // namespace vcl::win32
