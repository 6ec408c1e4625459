#pragma once
// Controls that only show something: labels, the panel and the group box (the last two
// also hold other controls), and the one-line status bar.

#include <string>

#include "vcl/captioned.h"

namespace vcl {

class TLabel : public TCaptioned {
public:
    using TCaptioned::TCaptioned;

    // The control this label names (nullptr: none); a binding tells assistive technology.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control) {
        focusControl_ = control;
        Changed();
    }

private:
    TControl* focusControl_ = nullptr;
};

enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public TCaptioned {
public:
    using TCaptioned::TCaptioned;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style) {
        borderStyle_ = style;
        Changed();
    }

private:
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};

class TGroupBox : public TCaptioned {
public:
    using TCaptioned::TCaptioned;
};

class TStatusBar : public TControl {
public:
    using TControl::TControl;

    // On: one text across the whole bar, no panels.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool on) {
        simplePanel_ = on;
        Changed();
    }

    const std::string& SimpleText() const { return simpleText_; }
    // The text is painted before this returns: a handler that then blocks on the serial
    // line still shows its progress.
    void SetSimpleText(std::string text) {
        simpleText_ = std::move(text);
        Changed();
        RepaintNow();
    }

private:
    bool simplePanel_ = false;
    std::string simpleText_;
};

}  // namespace vcl
