#include "vcl/qt/group_frame.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace vcl::qt {

void PaintGroupFrame(QGroupBox& box) {
    QPainter painter(&box);
    const QFontMetrics metrics(box.font());
    const int captionMiddle = metrics.height() / 2;

    // An etched line; the styles' own group frame adds the caption's height above itself.
    qDrawShadeRect(&painter, box.rect().adjusted(0, captionMiddle, 0, 0), box.palette(), true, 1);

    if (box.title().isEmpty()) return;
    constexpr int kCaptionLeft = 8;
    constexpr int kCaptionPadding = 2;
    const int captionWidth = metrics.horizontalAdvance(box.title()) + 2 * kCaptionPadding;
    const QRect caption(kCaptionLeft, 0, captionWidth, metrics.height());
    painter.fillRect(caption, box.palette().window());
    box.style()->drawItemText(&painter, caption.adjusted(kCaptionPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              box.palette(), box.isEnabled(), box.title(), QPalette::WindowText);
}

}  // namespace vcl::qt
