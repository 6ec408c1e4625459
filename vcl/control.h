#pragma once
// The base of every control: a name, a place in the parent/child tree, geometry in the
// parent's client area, a font, a tab position and a help context. A toolkit binding attaches
// one ControlView per control and is told of every change the model makes.

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TForm;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// The typed character, by reference: a handler may replace it, and 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum class TColor { clBtnFace, clWindowText };

struct TFont {
    std::string Name = "MS Sans Serif";  // empty: the toolkit's own font for the control
    int Height = -11;                    // pixels at 96 dpi, negative as the platform gives it
    bool Bold = false;
    TColor Color = TColor::clWindowText;
};

enum class TAlign { alNone, alBottom };

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TBounds&) const = default;
};

class ControlView {
public:
    virtual ~ControlView() = default;
    // The model changed some state of the control; the view re-reads what it shows.
    virtual void ControlChanged() = 0;
    // Paint the control now, without waiting for the event loop (which a handler that
    // blocks for a long time keeps from running).
    virtual void RepaintNow() {}
};

class TControl : public TObject {
public:
    TControl(std::string name, TControl* parent);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& Controls() const { return children_; }
    TForm* Form();

    const TBounds& Bounds() const { return bounds_; }
    void SetBounds(const TBounds& bounds);
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // -1 for a control that has no tab position (labels and other graphic controls).
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

    // 0: none of its own; F1 then asks the parent.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    // Whether the control takes the keyboard focus (and so a place in the tab cycle).
    virtual bool CanFocus() const { return false; }
    void SetFocus();

    void SetView(ControlView* view) { view_ = view; }
    ControlView* View() const { return view_; }

    // Called by the form when the control becomes its active control.
    virtual void DoEnter() {}

protected:
    void Changed();
    void RepaintNow();

private:
    std::string name_;
    TControl* parent_;
    std::vector<TControl*> children_;
    TBounds bounds_;
    TAlign align_ = TAlign::alNone;
    TFont font_;
    int tabOrder_ = -1;
    int helpContext_ = 0;
    ControlView* view_ = nullptr;
};

}  // namespace vcl
