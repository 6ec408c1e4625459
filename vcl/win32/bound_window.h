#pragma once
// What every native window that mirrors a model control has in common: it is the control's
// view, carries the control's name and geometry, and sends user input into the model through
// the application's guarded dispatch. Its window procedure is subclassed here; whatever the
// binding does inside it, no exception ever leaves a window procedure.

#include "vcl/win32/windows_api.h"

#include <functional>
#include <optional>
#include <string>

#include "vcl/control.h"

namespace vcl::win32 {

class FormWindow;

// The window property by which a program outside finds a control's window: a global atom
// holding the control's name (read with GetPropW and GlobalGetAtomNameW). Radio buttons of a
// radio group are named <group>_<index>.
inline constexpr wchar_t kNameProperty[] = L"VclName";

class BoundWindow : public ControlView {
public:
    BoundWindow(FormWindow& form, TControl& control);
    ~BoundWindow() override;
    BoundWindow(const BoundWindow&) = delete;
    BoundWindow& operator=(const BoundWindow&) = delete;

    HWND Handle() const { return handle_; }
    TControl& Control() const { return control_; }
    FormWindow& Host() const { return form_; }

    // The window that takes the keyboard focus for this control.
    virtual HWND FocusHandle() const { return handle_; }

    // What the parent window hears from one of this control's windows, routed here.
    virtual void Command(WORD /*code*/, HWND /*from*/) {}
    virtual std::optional<LRESULT> Notify(const NMHDR& /*header*/) { return std::nullopt; }
    // WM_CTLCOLOR*: sets the text and background colours into dc and returns the brush, or
    // nullopt for the class's own colours.
    virtual std::optional<LRESULT> CtlColor(HDC dc, HWND from);

protected:
    // Creates a child window of the control's class inside parent at the model's bounds.
    HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, const std::wstring& text = {});
    // Makes window this control's own: named, known to the form, subclassed.
    void Attach(HWND window);
    // A further window of the same control (a radio button of a group), named name.
    void AttachPart(HWND window, const std::string& name);
    void DetachPart(HWND window);

    // A message to one of the control's windows before its class sees it; nullopt lets the
    // class handle it. The default answers focus, Tab and F1 for focusable controls and
    // routes a child's notifications to the child's own bound window.
    virtual std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Geometry and font from the model (geometry from bounds when given).
    void ApplyCommon();
    void ApplyFont();
    void ApplyBounds(const TBounds& bounds);

    // Runs one piece of user input through TApplication::Dispatch. False when it raised (the
    // error has been shown) or when the window is only echoing the model.
    bool Dispatch(const std::function<void()>& input);
    // True while the binding itself is changing the windows: what they then report is the
    // model's own change coming back, not the user's.
    bool Reflecting() const;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void Name(HWND window, const std::string& name);

    FormWindow& form_;
    TControl& control_;
    HWND handle_ = nullptr;
};

// Text of a window, as the window holds it.
std::wstring WindowText(HWND window);

// Names a window for programs outside (kNameProperty); Unname releases the atom.
void NameWindow(HWND window, const std::string& name);
void UnnameWindow(HWND window);

}  // namespace vcl::win32
