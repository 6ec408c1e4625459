#pragma once
// Windows that only show something: labels (Static), the panel (a window class of the
// binding's own, TPanel), the group box (Button in its group box style) and the status bar
// (the common controls' status bar in simple mode).

#include "vcl/static_controls.h"
#include "vcl/win32/bound_window.h"

namespace vcl::win32 {

class LabelWindow : public BoundWindow {
public:
    LabelWindow(FormWindow& form, TLabel& label, HWND parent);
    void ControlChanged() override;

private:
    int CaptionWidth() const;

    TLabel& label_;
};

class PanelWindow : public BoundWindow {
public:
    PanelWindow(FormWindow& form, TPanel& panel, HWND parent);
    void ControlChanged() override;

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TPanel& panel_;
};

class GroupBoxWindow : public BoundWindow {
public:
    GroupBoxWindow(FormWindow& form, TGroupBox& box, HWND parent);
    void ControlChanged() override;

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TGroupBox& box_;
};

class StatusBarWindow : public BoundWindow {
public:
    StatusBarWindow(FormWindow& form, TStatusBar& bar, HWND parent);
    void ControlChanged() override;
    void RepaintNow() override;

private:
    TStatusBar& bar_;
};

// The window class of panels.
inline constexpr wchar_t kPanelClass[] = L"TPanel";

}  // namespace vcl::win32
