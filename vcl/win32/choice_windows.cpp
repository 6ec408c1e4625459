/*
 * Binds the model's push button, check box and radio group to the system's Button class. Each
 * constructor creates and attaches its window, then calls ControlChanged to copy the model's state
 * in under a FormWindow::Reflect guard, setting a text only when it differs. A click reaches the
 * model only through Command, from the parent's WM_COMMAND, and only through Dispatch, and only
 * when the window's state differs from the model's. The radio group keeps one child button per
 * item in buttons_; it rebuilds them when the item list changes and lays them out in columns on
 * every change.
 */
#include "vcl/win32/choice_windows.h"

#include "vcl/win32/cp1252.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/form_window.h"

namespace vcl::win32 {

// The brush fills the whole client rect of the device context that WM_ERASEBKGND carries in
// wParam, and 1 tells the system the background is erased. Any other message gives nullopt and is
// left to the class.
std::optional<LRESULT> EraseGroupBackground(HWND window, UINT message, WPARAM wParam, HBRUSH brush) {
    if (message != WM_ERASEBKGND) return std::nullopt;
    RECT client;
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
    return 1;
}

// ---- Push button --------------------------------------------------------------------------

ButtonWindow::ButtonWindow(FormWindow& form, TButton& button, HWND parent)
    : BoundWindow(form, button), button_(button) {
    Attach(CreateChild(L"Button", WS_TABSTOP | BS_PUSHBUTTON, 0, parent));
    ControlChanged();
}

void ButtonWindow::ControlChanged() {
    // While the guard lives, whatever the windows report is treated as the model's own change
    // coming back, not as user input.
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    const std::wstring caption = ToWide(button_.Caption());
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
}

void ButtonWindow::Command(WORD code, HWND) {
    // Other button notifications are ignored.
    if (code == BN_CLICKED) Dispatch([this] { button_.Click(); });
}

// Enter on the focused button clicks it, as Space does.
std::optional<LRESULT> ButtonWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter clicks on key down. The WM_CHAR '\r' that follows is swallowed below so that the
    // button class never sees it.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        Dispatch([this] { button_.Click(); });
        return 0;
    }
    if (message == WM_CHAR && wParam == '\r') return 0;
    return BoundWindow::Message(window, message, wParam, lParam);
}

// ---- Check box ----------------------------------------------------------------------------

CheckBoxWindow::CheckBoxWindow(FormWindow& form, TCheckBox& box, HWND parent) : BoundWindow(form, box), box_(box) {
    Attach(CreateChild(L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent));
    ControlChanged();
}

void CheckBoxWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    const std::wstring caption = ToWide(box_.Caption());
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
    // The window is set from the model every time, so it follows the model even when the model has
    // refused or altered a state the user clicked.
    SendMessageW(Handle(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A click (mouse or Space) has changed the box's state: the model takes the state shown.
void CheckBoxWindow::Command(WORD code, HWND) {
    if (code != BN_CLICKED) return;
    // BS_AUTOCHECKBOX has already toggled itself, so the shown state is the user's choice.
    // Dispatching only on a difference sends the model no change that changes nothing.
    const bool checked = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked != box_.Checked()) Dispatch([this, checked] { box_.SetChecked(checked); });
}

// ---- Radio group --------------------------------------------------------------------------

RadioGroupWindow::RadioGroupWindow(FormWindow& form, TRadioGroup& group, HWND parent)
    : BoundWindow(form, group), group_(group) {
    // The frame has no WS_TABSTOP. The focus goes to one of its buttons through FocusHandle.
    Attach(CreateChild(L"Button", BS_GROUPBOX, 0, parent));
    ControlChanged();
}

RadioGroupWindow::~RadioGroupWindow() {
    // A button that was already destroyed along with its parent frame fails IsWindow and is
    // skipped.
    for (HWND button : buttons_) {
        if (IsWindow(button)) DetachPart(button);
    }
}

// Every old button is detached and destroyed, and then one button is made per item inside the
// frame. Each is named <group>_<index>; a group Mode with three items gives Mode_0, Mode_1 and
// Mode_2.
void RadioGroupWindow::RebuildButtons() {
    for (HWND button : buttons_) {
        DetachPart(button);
        DestroyWindow(button);
    }
    buttons_.clear();
    for (std::size_t i = 0; i < group_.Items().size(); ++i) {
        // The first button starts the group the auto radio buttons clear each other in.
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND button = CreateChild(L"Button", style, 0, Handle(), ToWide(group_.Items()[i]));
        AttachPart(button, group_.Name() + "_" + std::to_string(i));
        buttons_.push_back(button);
    }
}

// Columns of equal width; the rows share the height below the caption line.
void RadioGroupWindow::ArrangeButtons() {
    // With no buttons there is nothing to place, and perColumn would be zero below.
    if (buttons_.empty()) return;
    HFONT font = Host().Fonts().Get(group_.Font());
    TEXTMETRICW metrics{};
    HDC dc = GetDC(Handle());
    // The caption height comes from the group's font, or from the default GUI font when the model
    // names none. The old object is selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);

    const int count = static_cast<int>(buttons_.size());
    const int columns = group_.Columns();
    // This rounds up. Seven items in 3 columns give (7+2)/3 = 3 per column, so the columns hold 3,
    // 3 and 1 buttons and fill top to bottom before moving right.
    const int perColumn = (count + columns - 1) / columns;
    const int captionHeight = metrics.tmHeight;
    // Example: a 200 x 100 group with a 13-pixel caption, 2 columns and 3 rows. buttonWidth =
    // 190/2 = 95, usable = 100-13-5 = 82, buttonHeight = 82/3 = 27, and the leftover 82%3 = 1
    // pixel halves to 0, so topMargin = 14.
    const int buttonWidth = (group_.Width() - 10) / columns;
    const int usable = group_.Height() - captionHeight - 5;
    const int buttonHeight = usable / perColumn;
    const int topMargin = captionHeight + 1 + (usable % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        HWND button = buttons_[static_cast<std::size_t>(i)];
        if (font != nullptr) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Button i sits in column i/perColumn and row i%perColumn, offset 8 pixels from the
        // frame's left edge.
        MoveWindow(button, (i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                   buttonHeight, TRUE);
    }
}

void RadioGroupWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyCommon();
    const std::wstring caption = ToWide(group_.Caption());
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
    // The buttons are rebuilt only when the count or any caption differs. The loop stops at the
    // first difference.
    bool itemsChanged = buttons_.size() != group_.Items().size();
    for (std::size_t i = 0; !itemsChanged && i < buttons_.size(); ++i) {
        itemsChanged = WindowText(buttons_[i]) != ToWide(group_.Items()[i]);
    }
    if (itemsChanged) RebuildButtons();
    // The layout is redone even when the items are unchanged, since bounds, font or columns may
    // have changed.
    ArrangeButtons();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // An ItemIndex of -1, or of a value outside the items, leaves every button unchecked.
        const bool selected = static_cast<int>(i) == group_.ItemIndex();
        SendMessageW(buttons_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The focus stays on the selected button while the group has it.
    HWND focus = GetFocus();
    // IndexOf is non-negative only when one of this group's buttons has the focus, so a group
    // without the focus never takes it here.
    if (IndexOf(focus) >= 0 && focus != FocusHandle()) SetFocus(FocusHandle());
}

HWND RadioGroupWindow::FocusHandle() const {
    // Until a button exists the frame itself is the focus target. With nothing selected, the first
    // button takes the focus.
    if (buttons_.empty()) return Handle();
    const int index = group_.ItemIndex();
    return index >= 0 ? buttons_[static_cast<std::size_t>(index)] : buttons_.front();
}

int RadioGroupWindow::IndexOf(HWND button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] == button) return static_cast<int>(i);
    }
    // This also covers the frame, nullptr and any window that is not one of the buttons.
    return -1;
}

// A click (mouse or Space) on a button that was not selected: the model selects it.
void RadioGroupWindow::Command(WORD code, HWND from) {
    const int index = IndexOf(from);
    if (code != BN_CLICKED || index < 0) return;
    // An auto radio button is already checked when BN_CLICKED arrives. A click on the button the
    // model already selects is not dispatched.
    if (SendMessageW(from, BM_GETCHECK, 0, 0) == BST_CHECKED && index != group_.ItemIndex()) {
        Dispatch([this, index] { group_.SetItemIndex(index); });
    }
}

std::optional<LRESULT> RadioGroupWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == Handle()) {
        // Only the frame's erase is answered here. Its other messages take the shared handling.
        if (auto erased = EraseGroupBackground(window, message, wParam, BrushOf(Host().Form().Color()))) return erased;
    } else if (message == WM_KEYDOWN && !buttons_.empty()) {
        const int count = static_cast<int>(buttons_.size());
        const int here = IndexOf(window);
        int next = -1;
        // The arrows wrap around. With 4 buttons, Right on index 3 gives (3+1)%4 = 0, and Left on
        // index 0 gives (0+4-1)%4 = 3. The key is consumed even if the dispatch raised.
        if (wParam == VK_RIGHT || wParam == VK_DOWN) next = (here + 1) % count;
        if (wParam == VK_LEFT || wParam == VK_UP) next = (here + count - 1) % count;
        if (next >= 0) {
            Dispatch([this, next] { group_.SetItemIndex(next); });
            return 0;
        }
    }
    // Everything else goes to the shared handling, including focus, Tab and F1 on the buttons.
    return BoundWindow::Message(window, message, wParam, lParam);
}

}  // namespace vcl::win32
