#pragma once
// The fixed-pitch font of the Qt backend and the drawing of byte runs on its cell grid.
//
// Glyphs are placed one per cell at whole-pixel multiples of the cell width, so a run
// lines up with the cells of the rows above and below even where the font's own advance
// is a fraction of a pixel off.

#include <QFont>
#include <QRawFont>

#include <cstdint>

#include "screen/core/platform.h"

class QPainter;
class QColor;

namespace tarviksc32 {

// The system's fixed-pitch font at the first pixel size, from the system size upwards,
// whose advance is within a small fraction of a whole pixel; the system size when none is.
QFont choose_fixed_font();

// What GetTextMetricsA reports for the font: height, the font's own leading (0 where Qt
// reports a negative one, as a TEXTMETRIC never does) and average character width.
text_metrics cell_metrics(const QFont& font);

class cell_text_painter {
public:
    explicit cell_text_painter(const QFont& font);

    // TextOutA in opaque mode: fills the run's cells (font height, not the leading) with
    // the background, then draws the bytes as Latin-1, one glyph per cell, the first
    // cell's top-left at x, y. Bytes without a printable Latin-1 character stay blank.
    void draw(QPainter& painter, std::int32_t x, std::int32_t y, const unsigned char* bytes, std::int32_t count,
              const QColor& background, const QColor& foreground) const;

private:
    QRawFont raw_font_;
    text_metrics metrics_;
    int ascent_ = 0;
};

}  // namespace tarviksc32
