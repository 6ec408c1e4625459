/*
 * Builds the spin control's two auto-repeating arrow buttons, which take no focus, and lays them
 * out as upper and lower halves on each resize. Their clicks become model steps through Dispatch.
 * ControlChanged reads the model's position, which may come from the box's text, and raises an
 * accessibility value-change event only when that position differs from the last one reported.
 */
#include "vcl/qt/updown_widget.h"

#include <QAccessible>

#include "vcl/edit.h"
#include "vcl/qt/accessibility.h"
#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {

// With auto-repeat, a held button emits clicked again and again, and each click is one step.
// NoFocus keeps the keyboard focus in the box.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name, const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

UpDownWidget::UpDownWidget(TUpDown& upDown, QWidget* parent)
    : QWidget(parent),
      BoundWidget(*this, upDown),
      upDown_(upDown),
      up_(ArrowButton(this, Qt::UpArrow, "up", QStringLiteral("Up"))),
      down_(ArrowButton(this, Qt::DownArrow, "down", QStringLiteral("Down"))),
      reportedPosition_(upDown.Position()) {
    InstallAccessibleInterfaces();
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { UserStep(1); });
    connect(down_, &QToolButton::clicked, this, [this] { UserStep(-1); });
    // reportedPosition_ already holds the current position, so this first call applies the font
    // and bounds but announces no change.
    ControlChanged();
}

QWidget* UpDownWidget::BoxWidget() const {
    const TEdit* box = upDown_.Associate();
    // The box is looked up among the window's descendants by the object name equal to the edit's
    // Name. A missing associate or no match gives nullptr.
    return box != nullptr ? window()->findChild<QWidget*>(ToQt(box->Name())) : nullptr;
}

void UpDownWidget::UserStep(int delta) {
    Dispatch([this, delta] { upDown_.Step(delta); });
}

void UpDownWidget::UserSetPosition(int position) {
    Dispatch([this, position] { upDown_.SetPosition(position); });
}

// Told of every change of the box's text too, so the position announced is the one shown.
void UpDownWidget::ControlChanged() {
    ApplyCommon();
    const int position = upDown_.Position();
    if (position == reportedPosition_) return;
    reportedPosition_ = position;
    QAccessibleValueChangeEvent event(this, position);
    QAccessible::updateAccessibility(&event);
}

void UpDownWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An odd height gives the spare pixel to the down button: a height of 21 gives 10 up and 11
    // down.
    const int upperHalf = height() / 2;
    up_->setGeometry(0, 0, width(), upperHalf);
    down_->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

}  // namespace vcl::qt
