/*
 * Picks the process's fixed-pitch font by stepping the pixel size until the advance of M lies
 * close to a whole pixel, and reports its metrics in the GDI shape. Byte runs are drawn through a
 * QRawFont glyph run with explicit positions, so glyph i lands at i times the average character
 * width.
 */
#include "screen/backend/qt/qt_cell_font.h"

#include <QChar>
#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tarviksc32 {
namespace {

// A size counts as whole-pixel when M's advance is within 1/32 px of the nearest integer; e.g.
// 8.02 passes and 8.1 does not.
constexpr double whole_pixel_tolerance = 1.0 / 32;
// Sizes from the system size up to the system size plus eight are tried.
constexpr int sizes_tried = 9;

double advance_off_whole_pixel(const QFont& font) {
    const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    return std::abs(advance - std::round(advance));
}

// Each byte is taken as a Latin-1 code point, so 0x41 is A; control codes such as 0x0A, or 0x80 to
// 0x9F, are not printable and stay spaces.
bool is_drawable(unsigned char byte) { return QChar(static_cast<char16_t>(byte)).isPrint(); }

}  // namespace

QFont choose_fixed_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    // Floored at 1, so the loop starts at a usable pixel size.
    const int system_size = std::max(QFontInfo(font).pixelSize(), 1);
    for (int size = system_size; size < system_size + sizes_tried; ++size) {
        font.setPixelSize(size);
        if (advance_off_whole_pixel(font) <= whole_pixel_tolerance) {
            return font;
        }
    }
    font.setPixelSize(system_size);
    return font;
}

text_metrics cell_metrics(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.height(), std::max(metrics.leading(), 0), metrics.averageCharWidth()};
}

cell_text_painter::cell_text_painter(const QFont& font)
    : raw_font_(QRawFont::fromFont(font)), metrics_(cell_metrics(font)), ascent_(QFontMetrics(font).ascent()) {}

void cell_text_painter::draw(QPainter& painter, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                             std::int32_t count, const QColor& background, const QColor& foreground) const {
    if (count <= 0 || bytes == nullptr) {
        return;
    }
    const int cell = metrics_.ave_char_width;
    // The background covers count whole cells at font height; e.g. 5 bytes with an 8 px cell fill
    // 40 px.
    painter.fillRect(x, y, cell * count, metrics_.height, background);

    QString text(count, QLatin1Char(' '));
    for (std::int32_t i = 0; i < count; ++i) {
        if (is_drawable(bytes[i])) {
            text[i] = QChar(static_cast<char16_t>(bytes[i]));
        }
    }
    const QList<quint32> glyphs = raw_font_.glyphIndexesForString(text);
    if (glyphs.size() != count) {  // the font maps characters to glyphs one to one, or we draw nothing
        return;
    }
    QList<QPointF> positions;
    positions.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // Glyph i sits at i times cell, a whole number whatever the font's fractional advance; y
        // stays 0 because the run origin below gives the baseline.
        positions.append(QPointF(static_cast<double>(i) * cell, 0));
    }
    QGlyphRun run;
    run.setRawFont(raw_font_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(foreground);
    // drawGlyphRun takes a baseline origin, so the ascent is added to the cell top y.
    painter.drawGlyphRun(QPointF(x, y + ascent_), run);
}

}  // namespace tarviksc32
