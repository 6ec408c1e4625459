#include "screen/backend/qt/qt_caret.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace tarviksc32 {

qt_caret::qt_caret(QWidget* window, int width, int height) : QWidget(window) {
    setObjectName(QStringLiteral("tarviksc32_caret"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, std::max(width, 0), std::max(height, 0));
    hide();
}

void qt_caret::paintEvent(QPaintEvent* event) {
    // The window's own pixels are already painted below this child: white in Difference
    // mode turns each of them into its inverse.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(event->rect(), Qt::white);
}

}  // namespace tarviksc32
