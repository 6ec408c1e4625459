#pragma once
// Push buttons, the check box and the radio group: the system's Button class in its push,
// auto check box, group box and auto radio button styles.

#include <vector>

#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/radiogroup.h"
#include "vcl/win32/bound_window.h"

namespace vcl::win32 {

class ButtonWindow : public BoundWindow {
public:
    ButtonWindow(FormWindow& form, TButton& button, HWND parent);
    void ControlChanged() override;
    void Command(WORD code, HWND from) override;
    std::optional<LRESULT> CtlColor(HDC, HWND) override { return std::nullopt; }

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TButton& button_;
};

class CheckBoxWindow : public BoundWindow {
public:
    CheckBoxWindow(FormWindow& form, TCheckBox& box, HWND parent);
    void ControlChanged() override;
    void Command(WORD code, HWND from) override;

private:
    TCheckBox& box_;
};

// A group box holding one auto radio button per item, arranged in Columns columns of equal
// width under the caption. For focus, Tab and F1 the group is one control; the arrow keys
// select the next or previous button, as in a dialog.
class RadioGroupWindow : public BoundWindow {
public:
    RadioGroupWindow(FormWindow& form, TRadioGroup& group, HWND parent);
    ~RadioGroupWindow() override;

    void ControlChanged() override;
    void Command(WORD code, HWND from) override;
    HWND FocusHandle() const override;

    const std::vector<HWND>& Buttons() const { return buttons_; }

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RebuildButtons();
    void ArrangeButtons();
    int IndexOf(HWND button) const;

    TRadioGroup& group_;
    std::vector<HWND> buttons_;
};

// Fills a group frame's inside with the form's colour: the system's group box paints only
// its frame and caption.
std::optional<LRESULT> EraseGroupBackground(HWND window, UINT message, WPARAM wParam, HBRUSH brush);

}  // namespace vcl::win32
