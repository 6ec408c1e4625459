#pragma once
// tarvik-term's screen view over the real shared library, shown on the offscreen platform,
// with what a test needs to look at its pixels cell by cell.

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string_view>

#include "qt_wait.h"
#include "qt_warnings.h"
#include "screen/backend/qt/qt_cell_font.h"
#include "screen/term/screen_view.h"

namespace tarviksc32::testing {

class ScreenViewTest : public ::testing::Test {
protected:
    // The library's cell, from the same font choice as its stock fixed font.
    const text_metrics font = cell_metrics(choose_fixed_font());
    const int cell_width = font.ave_char_width;
    const int line_height = font.height + font.external_leading;

    tarvik_term::screen_view view;

    // The whole screen in view, and no focus, so no caret, until a test gives it one.
    void SetUp() override {
        take_qt_warnings();
        show_with_viewport(80, 25);
        view.clearFocus();
        settle();
    }

    void TearDown() override { EXPECT_EQ(take_qt_warnings(), QStringList()); }

    // Sizes the window so that its viewport is about cols x lines cells, then lets the
    // scroll area settle its bars.
    void show_with_viewport(int cols, int lines) {
        const QSize frame = view.size() - view.viewport()->size();
        view.resize(frame + QSize(cols * cell_width, lines * line_height));
        view.show();
        settle();
    }

    void write(std::string_view bytes) { view.write(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))); }

    // What the paints so far have left in the window, without painting anything anew.
    QImage on_screen() {
        settle();
        const QPoint origin = view.viewport()->mapTo(&view, QPoint(0, 0));
        const QSize size = view.viewport()->size();
        return view.screen()
            ->grabWindow(view.winId(), origin.x(), origin.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The viewport painted whole, from the screen buffer.
    QImage repainted() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QImage cell(const QImage& image, int line, int col) const {
        return image.copy(col * cell_width, line * line_height, cell_width, line_height);
    }

    // The cell as drawing the glyph with the font at the cell's top-left gives it.
    QImage reference_cell(char byte) const {
        const QFont fixed = choose_fixed_font();
        QImage image(cell_width, line_height, QImage::Format_RGB32);
        image.fill(background());
        QPainter painter(&image);
        painter.setFont(fixed);
        painter.setPen(view.viewport()->palette().color(QPalette::Text));
        painter.drawText(QPointF(0, QFontMetrics(fixed).ascent()), QString(QLatin1Char(byte)));
        return image;
    }

    static QImage inverted(QImage image) {
        image.invertPixels();
        return image;
    }

    QRgb background() const { return view.viewport()->palette().color(QPalette::Base).rgb(); }

    // Every pixel is the background.
    bool blank(const QImage& cell_image) const { return count_pixels_not(cell_image, background()) == 0; }

    static int count_pixels_not(const QImage& image, QRgb colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) != colour ? 1 : 0;
            }
        }
        return count;
    }
};

}  // namespace tarviksc32::testing
