#pragma once
// Controls the user clicks: push button, check box and radio group.

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/qt/bound_widget.h"
#include "vcl/radiogroup.h"

namespace vcl::qt {

class ButtonWidget : public QPushButton, public BoundWidget {
public:
    ButtonWidget(TButton& button, QWidget* parent);
    void ControlChanged() override;

private:
    TButton& button_;
};

class CheckBoxWidget : public QCheckBox, public BoundWidget {
public:
    CheckBoxWidget(TCheckBox& box, QWidget* parent);
    void ControlChanged() override;

private:
    TCheckBox& box_;
};

// One item of a radio group, in the group's font unless its caption needs a smaller one.
class RadioItemWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    void FitCaption();
};

// A group box holding one radio button per item, in Columns columns below the caption.
class RadioGroupWidget : public QGroupBox, public BoundWidget {
public:
    RadioGroupWidget(TRadioGroup& group, QWidget* parent);
    void ControlChanged() override;

    const std::vector<RadioItemWidget*>& Buttons() const { return buttons_; }
    // The button that stands for the group in the tab cycle: the selected one, else the first.
    QWidget* FocusButton() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildButtons();
    void ArrangeButtons();

    TRadioGroup& group_;
    std::vector<RadioItemWidget*> buttons_;
};

}  // namespace vcl::qt
