#include "vcl/qt/static_widgets.h"

#include <algorithm>

#include "vcl/qt/fonts.h"
#include "vcl/qt/group_frame.h"
#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {

// Pixels from a widget's left edge to the nearest sibling beside it on the right, or to its
// parent's right edge.
int RoomToTheRight(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr) return widget.width();
    const QRect own = widget.geometry();
    int right = parent->width();
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling == nullptr || sibling == &widget || sibling->isHidden()) continue;
        const QRect other = sibling->geometry();
        const bool beside = other.top() <= own.bottom() && other.bottom() >= own.top();
        if (beside && other.left() > own.left()) right = std::min(right, other.left());
    }
    return right - own.left();
}

}  // namespace

LabelWidget::LabelWidget(TLabel& label, QWidget* parent) : QLabel(parent), BoundWidget(*this, label), label_(label) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caption is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
    ControlChanged();
}

void LabelWidget::ControlChanged() {
    ApplyCommon();
    setText(ToQt(label_.Caption()));
    setAccessibleName(text());
    FitCaption();
}

// Like the platform's auto-sized labels, a label grows to the right to show its whole caption
// when the font at hand is wider than the one it was laid out with; it stops short of the
// control beside it, and a caption that still does not fit is drawn smaller.
void LabelWidget::FitCaption() {
    const int room = std::max(RoomToTheRight(*this), width());
    FitCaptionFont(*this, text(), room);
    const int needed = TextWidth(font(), text());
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
    FitCaptionFont(*this, title(), GroupCaptionRoom(*this));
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
