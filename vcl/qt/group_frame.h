#pragma once

class QGroupBox;

namespace vcl::qt {

// Paints a group box as the layout expects it: the frame's top line runs through the middle
// of the caption, which interrupts it near the left end. Qt's own styles put the caption
// above the frame, lower the frame by a whole text line, and so cut through the children
// that the layout places just under the caption.
void PaintGroupFrame(QGroupBox& box);

}  // namespace vcl::qt
