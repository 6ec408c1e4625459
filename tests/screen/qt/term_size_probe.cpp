// Opens tarvik-term's view at the size it chooses for itself, on the offscreen platform, and
// prints what a test needs to see whether the 25 x 80 screen fits it exactly:
//   <font family>
//   <cell width> <line height>
//   <viewport width> <viewport height>
//   <vertical scroll maximum> <horizontal scroll maximum>
// Run with different fonts by screen_view_size_test (the font is one per process).

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>

#include <cstdio>

#include "qt_wait.h"
#include "screen/backend/qt/qt_cell_font.h"
#include "screen/term/screen_view.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tarvik_term::screen_view view;
    view.show();
    tarviksc32::testing::settle();

    const QFont font = tarviksc32::choose_fixed_font();
    const tarviksc32::text_metrics cell = tarviksc32::cell_metrics(font);
    std::printf("%s\n%d %d\n%d %d\n%d %d\n", qPrintable(QFontInfo(font).family()), cell.ave_char_width,
                cell.height + cell.external_leading, view.viewport()->width(), view.viewport()->height(),
                view.verticalScrollBar()->maximum(), view.horizontalScrollBar()->maximum());
    return 0;
}
