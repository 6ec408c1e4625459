#include "vcl/qt/updown_widget.h"

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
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
      up_(ArrowButton(this, Qt::UpArrow, "up")),
      down_(ArrowButton(this, Qt::DownArrow, "down")) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(ToQt(upDown_.Name()));
    connect(up_, &QToolButton::clicked, this, [this] { Dispatch([this] { upDown_.Step(1); }); });
    connect(down_, &QToolButton::clicked, this, [this] { Dispatch([this] { upDown_.Step(-1); }); });
    ControlChanged();
}

void UpDownWidget::ControlChanged() {
    ApplyCommon();
    setAccessibleDescription(QStringLiteral("Position %1").arg(upDown_.Position()));
}

void UpDownWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upperHalf = height() / 2;
    up_->setGeometry(0, 0, width(), upperHalf);
    down_->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

}  // namespace vcl::qt
