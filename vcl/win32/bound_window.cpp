/*
 * Binds a Win32 child window to a model control. CreateChild makes the window at the control's
 * bounds with the form's next id. Attach names the window with a global-atom property, registers
 * it with the FormWindow, subclasses it, and makes this binding the control's view. SubclassProc
 * passes each message to Message, which forwards WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* to the
 * binding registered for the sending window, tells the model of focus changes and hands navigation
 * keys to the form. Input reaches the model only through Dispatch.
 */
#include "vcl/win32/bound_window.h"


#include <vector>

#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/form_window.h"

namespace vcl::win32 {

namespace {
// The same id must be passed to SetWindowSubclass and to RemoveWindowSubclass.
constexpr UINT_PTR kSubclassId = 0x76636c;  // "vcl"
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // An empty text or a failed call gives an empty string. The buffer has one extra slot for the
    // terminating null.
    if (length <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int read = GetWindowTextW(window, buffer.data(), length + 1);
    // When fewer characters are read than were reported, or the read fails, the result is cut to
    // what was read.
    return std::wstring(buffer.data(), static_cast<std::size_t>(read > 0 ? read : 0));
}

void NameWindow(HWND window, const std::string& name) {
    // Global atoms are reference-counted, so each NameWindow needs an UnnameWindow to delete the
    // atom. When the add fails, the window stays unnamed.
    const ATOM atom = GlobalAddAtomW(ToWide(name).c_str());
    if (atom != 0) SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
}

void UnnameWindow(HWND window) {
    // RemovePropW returns the stored atom, or null when the window had no name, so an unnamed
    // window deletes nothing.
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(RemovePropW(window, kNameProperty)));
    if (atom != 0) GlobalDeleteAtom(atom);
}

BoundWindow::BoundWindow(FormWindow& form, TControl& control) : form_(form), control_(control) {}

BoundWindow::~BoundWindow() {
    // The view is cleared only while it still points here, so a newer binding for the same control
    // keeps its place.
    if (control_.View() == this) control_.SetView(nullptr);
}

HWND BoundWindow::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                              const std::wstring& text) {
    const TBounds& b = control_.Bounds();
    // A child window takes its control id through the menu parameter.
    const auto id = static_cast<UINT_PTR>(form_.NextControlId());
    return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, b.Left, b.Top, b.Width,
                           b.Height, parent, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
}

void BoundWindow::Attach(HWND window) {
    // Only the main window becomes handle_ and the control's view. Parts (AttachPart) are only
    // named, registered and subclassed, so their messages also reach this binding.
    handle_ = window;
    Name(window, control_.Name());
    control_.SetView(this);
}

void BoundWindow::AttachPart(HWND window, const std::string& name) { Name(window, name); }

void BoundWindow::Name(HWND window, const std::string& name) {
    NameWindow(window, name);
    form_.Register(window, this);
    SetWindowSubclass(window, &BoundWindow::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void BoundWindow::DetachPart(HWND window) {
    RemoveWindowSubclass(window, &BoundWindow::SubclassProc, kSubclassId);
    form_.Unregister(window);
    UnnameWindow(window);
}

LRESULT CALLBACK BoundWindow::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    auto* bound = reinterpret_cast<BoundWindow*>(self);
    // WM_NCDESTROY is the window's last message. The subclass, the registration and the name are
    // removed here, so the form no longer finds a destroyed window.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &BoundWindow::SubclassProc, kSubclassId);
        bound->form_.Unregister(window);
        UnnameWindow(window);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    try {
        // When Message returns nullopt, the message goes on to the next procedure in the chain.
        if (auto handled = bound->Message(window, message, wParam, lParam)) return *handled;
        return DefSubclassProc(window, message, wParam, lParam);
    } catch (...) {
        // Only the binding's own work can get here (the model's input is guarded by
        // Dispatch): memory ran out. The message counts as handled; nothing leaves.
        return 0;
    }
}

LRESULT BoundWindow::Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window, message, wParam, lParam);
}

std::optional<LRESULT> BoundWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Commands from menus and accelerators carry no window in lParam and are left to
            // default handling.
            if (lParam != 0) {
                if (BoundWindow* child = form_.Find(reinterpret_cast<HWND>(lParam))) {
                    child->Command(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
                    return 0;
                }
            }
            break;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (BoundWindow* child = form_.Find(header.hwndFrom)) {
                if (auto result = child->Notify(header)) return result;
            }
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (BoundWindow* child = form_.Find(reinterpret_cast<HWND>(lParam))) {
                if (auto result = child->CtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
                    return result;
                }
            }
            break;
        case WM_SETFOCUS:
            if (control_.CanFocus()) {
                // Default handling runs first, so the window already has the focus when the model
                // is told. While reflecting, the focus came from the model and is not sent back to
                // it.
                const LRESULT result = Default(window, message, wParam, lParam);
                if (!Reflecting() && form_.Form().ActiveControl() != &control_) {
                    Dispatch([this] { form_.Form().SetActiveControl(&control_); });
                }
                return result;
            }
            break;
        case WM_KEYDOWN:
        case WM_CHAR:
            // For a control that can take focus, the result of the form's NavigationKey becomes
            // the message's result.
            if (control_.CanFocus()) return form_.NavigationKey(message, wParam);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Static text, check boxes, radio buttons and group frames on the form's colour, in the
// font's colour; edit boxes and push buttons keep the system's own.
std::optional<LRESULT> BoundWindow::CtlColor(HDC dc, HWND) {
    SetTextColor(dc, ColorOf(control_.Font().Color));
    SetBkColor(dc, ColorOf(form_.Form().Color()));
    // The returned brush paints the control's background, as a reply to WM_CTLCOLOR* requires.
    return reinterpret_cast<LRESULT>(BrushOf(form_.Form().Color()));
}

void BoundWindow::ApplyCommon() {
    ApplyFont();
    ApplyBounds(control_.Bounds());
}

void BoundWindow::ApplyFont() {
    HFONT font = form_.Fonts().Get(control_.Font());
    // WM_SETFONT is sent only when the window's font differs, which avoids a needless redraw. A
    // null font from the cache leaves the window's font alone.
    if (font != nullptr && reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0)) != font) {
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void BoundWindow::ApplyBounds(const TBounds& b) {
    RECT shown;
    GetWindowRect(handle_, &shown);
    // A null source window maps screen coordinates into the parent's client coordinates, the frame
    // the model's bounds use.
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&shown), 2);
    // The window moves only on a difference, which avoids a repaint and size messages when nothing
    // has changed.
    if (shown.left != b.Left || shown.top != b.Top || shown.right - shown.left != b.Width ||
        shown.bottom - shown.top != b.Height) {
        MoveWindow(handle_, b.Left, b.Top, b.Width, b.Height, TRUE);
    }
}

bool BoundWindow::Dispatch(const std::function<void()>& input) {
    // While the form is reflecting the model into its windows, input is dropped and false is
    // returned, so the controls' own notifications during a refresh do not echo back into the
    // model.
    if (Reflecting()) return false;
    return form_.Form().Application().Dispatch(input);
}

bool BoundWindow::Reflecting() const { return form_.Reflecting(); }

}  // namespace vcl::win32
