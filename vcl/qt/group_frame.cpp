/*
 * Measures and paints a group box's frame and caption. GroupCaptionRect and GroupCaptionRoom size
 * the caption from the box's font and title. PaintGroupFrame draws an etched rectangle lowered by
 * half a text line, then fills the caption rectangle with the window colour so the line is broken
 * there, and draws the title over it.
 */
#include "vcl/qt/group_frame.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include "vcl/qt/fonts.h"

namespace vcl::qt {

namespace {
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
}  // namespace

QRect GroupCaptionRect(const QGroupBox& box) {
    if (box.title().isEmpty()) return {};
    // Example: a title 40 pixels wide gives a caption 44 pixels wide, from x = 8 to x = 52.
    const int captionWidth = TextWidth(box.font(), box.title()) + 2 * kCaptionPadding;
    return {kCaptionLeft, 0, captionWidth, QFontMetrics(box.font()).height()};
}

// Example: a 200-pixel box leaves 200 - 2 * (8 + 2) = 180 pixels.
int GroupCaptionRoom(const QGroupBox& box) { return box.width() - 2 * (kCaptionLeft + kCaptionPadding); }

void PaintGroupFrame(QGroupBox& box) {
    QPainter painter(&box);
    const QFontMetrics metrics(box.font());
    const int captionMiddle = metrics.height() / 2;

    // An etched line; the styles' own group frame adds the caption's height above itself.
    qDrawShadeRect(&painter, box.rect().adjusted(0, captionMiddle, 0, 0), box.palette(), true, 1);

    const QRect caption = GroupCaptionRect(box);
    if (caption.isEmpty()) return;
    painter.fillRect(caption, box.palette().window());
    box.style()->drawItemText(&painter, caption.adjusted(kCaptionPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              box.palette(), box.isEnabled(), box.title(), QPalette::WindowText);
}

}  // namespace vcl::qt
