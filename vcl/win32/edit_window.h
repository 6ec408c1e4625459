#pragma once
// An edit box: the system's Edit class. Every typed character goes to the model's OnKeyPress
// first; Up and Down step the associated spin control; every text change the user makes
// (typing, deleting, pasting) reaches the model as an edit.

#include "vcl/edit.h"
#include "vcl/win32/bound_window.h"

namespace vcl::win32 {

class EditWindow : public BoundWindow {
public:
    EditWindow(FormWindow& form, TEdit& edit, HWND parent);

    void ControlChanged() override;
    void Command(WORD code, HWND from) override;
    std::optional<LRESULT> CtlColor(HDC dc, HWND from) override;

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Selection {
        int start;
        int length;
    };
    Selection NativeSelection() const;
    std::optional<LRESULT> Typed(HWND window, WPARAM wParam, LPARAM lParam);
    void ReportSelection();

    TEdit& edit_;
};

}  // namespace vcl::win32
