#pragma once

#include <QRect>

class QGroupBox;

namespace vcl::qt {

// Where the caption is drawn, in the box's coordinates: its text with a small padding on
// either side, near the left end of the top line. Empty when the box has no caption.
QRect GroupCaptionRect(const QGroupBox& box);

// The widest caption text that fits the top line with the same margin at either end.
int GroupCaptionRoom(const QGroupBox& box);

// Paints a group box as the layout expects it: the frame's top line runs through the middle
// of the caption, which interrupts it near the left end. Qt's own styles put the caption
// above the frame, lower the frame by a whole text line, and so cut through the children
// that the layout places just under the caption.
void PaintGroupFrame(QGroupBox& box);

}  // namespace vcl::qt
