/*
 * Binds a model form to a top-level window and owns the bound windows of all its controls. The
 * constructor registers a window class named T plus the form's name and sizes the window so its
 * client area matches the model's bounds. It then creates one bound window per control, in
 * AllControls order, inside its container's window where one is found. WindowFor maps a model
 * control to its bound window, and Find maps a handle through byHandle_. The window procedure
 * turns closing, resizing, Tab and F1 into model calls through Dispatch, and ControlChanged copies
 * caption, client size, focus and the closed state back.
 */
#include "vcl/win32/form_window.h"

#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/radiogroup.h"
#include "vcl/static_controls.h"
#include "vcl/updown.h"
#include "vcl/win32/choice_windows.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/edit_window.h"
#include "vcl/win32/static_windows.h"
#include "vcl/win32/updown_window.h"

namespace vcl::win32 {

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = 0;

void RegisterFormClass(const std::wstring& name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcW;  // subclassed once made
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass);  // a second form of the class finds it registered
}

// The outer size of a form window whose client area is width x height.
SIZE OuterSize(int width, int height) {
    // The rect starts at the origin, so after AdjustWindowRectEx its differences are the full
    // outer width and height. FALSE means no menu bar.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The types are tried in this order and the first match wins, so a type derived from an
// earlier-tested one gets that one's binding. Any other control gets nullptr.
std::unique_ptr<BoundWindow> CreateBound(FormWindow& form, TControl& control, HWND parent) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<EditWindow>(form, *edit, parent);
    if (auto* upDown = dynamic_cast<TUpDown*>(&control)) return std::make_unique<UpDownWindow>(form, *upDown, parent);
    if (auto* button = dynamic_cast<TButton*>(&control)) return std::make_unique<ButtonWindow>(form, *button, parent);
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) return std::make_unique<CheckBoxWindow>(form, *box, parent);
    if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
        return std::make_unique<RadioGroupWindow>(form, *group, parent);
    }
    if (auto* label = dynamic_cast<TLabel*>(&control)) return std::make_unique<LabelWindow>(form, *label, parent);
    if (auto* panel = dynamic_cast<TPanel*>(&control)) return std::make_unique<PanelWindow>(form, *panel, parent);
    if (auto* box = dynamic_cast<TGroupBox*>(&control)) return std::make_unique<GroupBoxWindow>(form, *box, parent);
    if (auto* bar = dynamic_cast<TStatusBar*>(&control)) return std::make_unique<StatusBarWindow>(form, *bar, parent);
    return nullptr;
}

}  // namespace

// Example: a form named MainForm gets the window class TMainForm.
std::wstring FormClassName(const TForm& form) { return L"T" + ToWide(form.Name()); }

FormWindow::FormWindow(TForm& form) : BoundWindow(*this, form), form_(form) {
    const std::wstring className = FormClassName(form_);
    RegisterFormClass(className);
    const TBounds& b = form_.Bounds();
    // The model's Width and Height are the client size. Left and Top place the outer window.
    const SIZE outer = OuterSize(b.Width, b.Height);
    HWND window = CreateWindowExW(kFormExStyle, className.c_str(), ToWide(form_.Caption()).c_str(), kFormStyle,
                                  b.Left, b.Top, outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
    // The order matters. The window must be attached before SetIcons sends to it and before the
    // controls become its children, and ControlChanged runs last to apply caption, size and the
    // active control's focus.
    Attach(window);
    SetIcons();
    CreateControls();
    ControlChanged();
}

// The window goes first, while every bound window can still hear its last messages (which
// are then not user input); the bound windows follow, then the fonts they used.
FormWindow::~FormWindow() {
    destroying_ = true;
    if (IsWindow(Handle())) DestroyWindow(Handle());
    controls_.clear();
}

void FormWindow::CreateControls() {
    for (TControl* control : form_.AllControls()) {
        HWND parent = Handle();
        // A control inside another container lands in that container's window. This needs the
        // container to come earlier in AllControls; otherwise WindowFor finds nothing yet and the
        // control is placed on the form itself.
        if (control->Parent() != &form_) {
            if (BoundWindow* container = WindowFor(*control->Parent())) parent = container->Handle();
        }
        // Controls of unbound types are skipped and leave no entry in controls_.
        if (auto bound = CreateBound(*this, *control, parent)) controls_.push_back(std::move(bound));
    }
}

// The program's icon resource MAINICON, in the caption and the task bar; the system's
// application icon for a program without one.
void FormWindow::SetIcons() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [instance](int size) {
        // With LR_SHARED the system owns the loaded icon, so it is never destroyed here. Each size
        // is loaded on its own so that the caption and the task bar each get an icon drawn for
        // their size.
        auto* icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
        if (icon == nullptr) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
        return icon;
    };
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(load(GetSystemMetrics(SM_CXICON))));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(load(GetSystemMetrics(SM_CXSMICON))));
}

BoundWindow* FormWindow::WindowFor(const TControl& control) const {
    // The form is its own bound window and is not in controls_. Other controls are found by a
    // linear scan.
    if (&control == &form_) return const_cast<FormWindow*>(this);
    for (const auto& bound : controls_) {
        if (&bound->Control() == &control) return bound.get();
    }
    return nullptr;
}

BoundWindow* FormWindow::Find(HWND window) const {
    const auto found = byHandle_.find(window);
    // A handle unknown to this form gives nullptr.
    return found != byHandle_.end() ? found->second : nullptr;
}

HWND FormWindow::HandleOf(const TControl& control) const {
    const BoundWindow* bound = WindowFor(control);
    return bound != nullptr ? bound->Handle() : nullptr;
}

void FormWindow::ControlChanged() {
    const Reflect guard(*this);
    const std::wstring caption = ToWide(form_.Caption());
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
    RECT client;
    GetClientRect(Handle(), &client);
    // A minimised window is not resized to the model. Otherwise only a client size that differs is
    // corrected: a client of 400 x 280 against a model 400 x 300 sets the outer size to
    // OuterSize(400, 300).
    if (!IsIconic(Handle()) && (client.right != form_.ClientWidth() || client.bottom != form_.ClientHeight())) {
        const SIZE outer = OuterSize(form_.ClientWidth(), form_.ClientHeight());
        SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // This runs inside the guard, so the focus move it makes is not reported as user input.
    FocusActiveControl();
    // The window is hidden only once. Afterwards IsWindowVisible is false, so later changes
    // neither hide it again nor post another wake-up.
    if (form_.Closed() && IsWindowVisible(Handle())) {
        ShowWindow(Handle(), SW_HIDE);
        // Wakes the message loop, which ends once the form has closed.
        PostMessageW(Handle(), WM_NULL, 0, 0);
    }
}

void FormWindow::FocusActiveControl() {
    const TControl* active = form_.ActiveControl();
    // A closed form takes no focus. A control without a bound window or focus handle is left
    // alone, and one that already has the focus is not set again.
    if (active == nullptr || form_.Closed()) return;
    const BoundWindow* bound = WindowFor(*active);
    if (bound == nullptr) return;
    HWND target = bound->FocusHandle();
    if (target != nullptr && GetFocus() != target) SetFocus(target);
}

std::optional<LRESULT> FormWindow::NavigationKey(UINT message, WPARAM key) {
    if (message == WM_CHAR) {
        // Tab acts on key down, and the WM_CHAR '\t' that follows is swallowed so that no tab
        // character reaches the window.
        if (key == '\t') return 0;
        return std::nullopt;
    }
    if (message != WM_KEYDOWN) return std::nullopt;
    if (key == VK_TAB) {
        // GetKeyState is negative while Shift is held, and then the selection moves backwards.
        const bool forward = GetKeyState(VK_SHIFT) >= 0;
        Dispatch([this, forward] { form_.SelectNext(forward); });
        return 0;
    }
    if (key == VK_F1) {
        Dispatch([this] { form_.HelpKey(); });
        return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> FormWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The close box, the system menu and Alt+F4 close the form in the model; the
            // message loop then ends and takes the window down.
            if (!form_.Closed()) Dispatch([this] { form_.Close(); });
            // Returning 0 keeps the default handling from destroying the window here.
            return 0;
        case WM_SIZE:
            // A minimise is not passed on. Sizes that the binding itself set come back while
            // Reflecting and are ignored too.
            if (wParam != SIZE_MINIMIZED && !Reflecting()) {
                // For WM_SIZE the low and high words of lParam are the new client width and
                // height.
                const int width = LOWORD(lParam);
                const int height = HIWORD(lParam);
                Dispatch([this, width, height] { form_.SetClientSize(width, height); });
            }
            return 0;
        case WM_SETFOCUS: {
            // Activation hands the focus back to the control that had it.
            const Reflect guard(*this);
            FocusActiveControl();
            return 0;
        }
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            // The form's colour fills the client area, and returning 1 marks the background as
            // erased.
            FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(form_.Color()));
            return 1;
        }
        case WM_KEYDOWN:
        case WM_CHAR:
            // Tab, Shift+Tab and F1 act on the form even when the form window itself has the
            // focus. Other keys fall through.
            if (auto handled = NavigationKey(message, wParam)) return handled;
            break;
        default:
            break;
    }
    // Every other message takes the shared handling.
    return BoundWindow::Message(window, message, wParam, lParam);
}

}  // namespace vcl::win32
