#pragma once
// The top-level window of a model form, with a native window for each of its controls. It
// keeps the keyboard focus, the tab cycle, F1, resizing and closing in step with the model,
// and routes the notifications of every control to the control's own bound window.
//
// The window is created hidden, at the form's position with the form's client size; the
// form must outlive it.

#include "vcl/win32/windows_api.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/form.h"
#include "vcl/win32/bound_window.h"
#include "vcl/win32/fonts.h"

namespace vcl::win32 {

class FormWindow : public BoundWindow {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    TForm& Form() const { return form_; }

    void ControlChanged() override;

    // The bound window of a control of the form (the form's own for the form), or nullptr.
    BoundWindow* WindowFor(const TControl& control) const;
    // The bound window one of whose windows is window, or nullptr.
    BoundWindow* Find(HWND window) const;
    HWND HandleOf(const TControl& control) const;

    FontCache& Fonts() { return fonts_; }
    bool Reflecting() const { return reflecting_ > 0 || destroying_; }
    int NextControlId() { return nextControlId_++; }

    // Tab, Shift+Tab and F1 pressed in any of the form's windows (the character a Tab types
    // is dropped); nullopt for every other key.
    std::optional<LRESULT> NavigationKey(UINT message, WPARAM key);

    void Register(HWND window, BoundWindow* bound) { byHandle_[window] = bound; }
    void Unregister(HWND window) { byHandle_.erase(window); }

    // Held while the binding shows a model change: the windows' echoes are not user input.
    class Reflect {
    public:
        explicit Reflect(FormWindow& form) : form_(form) { ++form_.reflecting_; }
        ~Reflect() { --form_.reflecting_; }
        Reflect(const Reflect&) = delete;
        Reflect& operator=(const Reflect&) = delete;

    private:
        FormWindow& form_;
    };

protected:
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void FocusActiveControl();
    void SetIcons();

    TForm& form_;
    FontCache fonts_;
    std::vector<std::unique_ptr<BoundWindow>> controls_;
    std::map<HWND, BoundWindow*> byHandle_;
    int reflecting_ = 0;
    bool destroying_ = false;
    int nextControlId_ = 100;
};

// A form's window class: "T" and the form's name (TForm1 for Form1), as the class library
// names it.
std::wstring FormClassName(const TForm& form);

}  // namespace vcl::win32
