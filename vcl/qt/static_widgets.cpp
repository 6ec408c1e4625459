#include "vcl/qt/static_widgets.h"

#include "vcl/qt/group_frame.h"
#include "vcl/qt/qt_text.h"

namespace vcl::qt {

LabelWidget::LabelWidget(TLabel& label, QWidget* parent) : QLabel(parent), BoundWidget(*this, label), label_(label) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ControlChanged();
}

// Like the platform's auto-sized labels, a label grows to the right to show its whole caption
// when the font at hand is wider than the one it was laid out with.
void LabelWidget::ControlChanged() {
    ApplyCommon();
    setText(ToQt(label_.Caption()));
    setAccessibleName(text());
    const int needed = fontMetrics().horizontalAdvance(text());
    if (needed > width()) resize(needed, height());
}

PanelWidget::PanelWidget(TPanel& panel, QWidget* parent) : QFrame(parent), BoundWidget(*this, panel), panel_(panel) {
    ControlChanged();
}

// Children keep the positions the layout gives them, measured from the panel's corner; the
// single border is drawn inside that rectangle.
void PanelWidget::ControlChanged() {
    ApplyCommon();
    if (panel_.BorderStyle() == TBorderStyle::bsSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setAccessibleName(ToQt(panel_.Caption()));
}

GroupBoxWidget::GroupBoxWidget(TGroupBox& box, QWidget* parent)
    : QGroupBox(parent), BoundWidget(*this, box), box_(box) {
    setFocusPolicy(Qt::NoFocus);
    ControlChanged();
}

void GroupBoxWidget::ControlChanged() {
    ApplyCommon();
    setTitle(ToQt(box_.Caption()));
    setAccessibleName(title());
}

void GroupBoxWidget::paintEvent(QPaintEvent*) { PaintGroupFrame(*this); }

StatusBarWidget::StatusBarWidget(TStatusBar& bar, QWidget* parent)
    : QStatusBar(parent), BoundWidget(*this, bar), bar_(bar) {
    setSizeGripEnabled(true);
    ControlChanged();
}

void StatusBarWidget::ControlChanged() {
    ApplyCommon();
    const QString text = ToQt(bar_.SimpleText());
    if (currentMessage() != text) showMessage(text);
    setAccessibleName(text);
}

}  // namespace vcl::qt
