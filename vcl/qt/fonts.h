#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "vcl/control.h"

namespace vcl::qt {

// The control's font at the same pixel height (height -11 gives 11 px) and weight. The
// layout's face, "MS Sans Serif", is drawn in Liberation Sans, whose widths are within a few
// per cent of it (Arimo and Arial share Liberation's metrics and come next); any other name
// is looked for as it stands; then any sans-serif. A face whose figures are wider than those
// faces' is made smaller until they are not, so numbers fit the boxes drawn for them. An
// empty name is the system's own font.
QFont FontFor(const TFont& font);

// Whole pixels that text needs in font, rounded up.
int TextWidth(const QFont& font, const QString& text);

// The font, made smaller a pixel at a time (not below a legible minimum) until text is at
// most width pixels wide. A text that already fits keeps the font as it is.
QFont FitToWidth(QFont font, const QString& text, int width);

// Gives the widget the font FitToWidth makes of its own for text.
void FitCaptionFont(QWidget& widget, const QString& text, int width);

}  // namespace vcl::qt
