#include "screen/term/screen_view.h"

#include <QFocusEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <tarviksc32.h>

#include <algorithm>
#include <cstdint>

#include "screen/backend/qt/qt_cell_font.h"
#include "screen/term/scroll_codes.h"

namespace tarvik_term {
namespace {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;
// One write request at most; longer runs go in pieces.
constexpr qsizetype largest_write = 1 << 20;

// The size notification's layout: width in bits 0-15, height in bits 16-31.
std::intptr_t size_lparam(QSize size) {
    const auto word = [](int pixels) { return static_cast<std::uint32_t>(std::clamp(pixels, 0, 0xFFFF)); };
    return static_cast<std::intptr_t>(word(size.width()) | (word(size.height()) << 16));
}

}  // namespace

screen_view::screen_view(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    TarvikScrCreate(screen_window(), 0, 0);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { on_bar_action(verticalScrollBar(), SCR_VSCROLL, action); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { on_bar_action(horizontalScrollBar(), SCR_HSCROLL, action); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { on_thumb_released(verticalScrollBar(), SCR_VSCROLL); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { on_thumb_released(horizontalScrollBar(), SCR_HSCROLL); });
    // Set here rather than left to the first show, which would hold a window to two thirds
    // of the screen.
    resize(sizeHint());
}

screen_view::~screen_view() { TarvikScrDestroy(screen_window()); }

void screen_view::write(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qsizetype count = std::min(bytes.size(), largest_write);
        TarvikScrWrite(screen_window(), bytes.data(), static_cast<std::int32_t>(count));
        bytes = bytes.sliced(count);
    }
}

// The whole screen in view and no more: 80 cells by 25 lines of the library's own cell, the
// stock fixed font's average character width by its height plus external leading (as the
// library sizes its cells), inside the frame.
QSize screen_view::sizeHint() const {
    static const tarviksc32::text_metrics cell = tarviksc32::cell_metrics(tarviksc32::choose_fixed_font());
    const QSize frame(2 * frameWidth(), 2 * frameWidth());
    return frame + QSize(screen_cols * cell.ave_char_width, screen_rows * (cell.height + cell.external_leading));
}

void screen_view::paintEvent(QPaintEvent*) { TarvikScrPaint(screen_window()); }

void screen_view::resizeEvent(QResizeEvent* event) {
    tarvikw_char_screen(SCR_SIZE, screen_window(), 0, size_lparam(event->size()));
    // A page is what the view shows, which is what the range leaves out of the screen; so
    // the thumbs show how much of it is in view.
    verticalScrollBar()->setPageStep(std::max(screen_rows - verticalScrollBar()->maximum(), 1));
    horizontalScrollBar()->setPageStep(std::max(screen_cols - horizontalScrollBar()->maximum(), 1));
}

void screen_view::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    TarvikScrSetFocus(screen_window());
}

void screen_view::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    TarvikScrKillFocus(screen_window());
}

void screen_view::scrollContentsBy(int, int) {}

void screen_view::on_bar_action(QScrollBar* bar, std::uint32_t request, int action) {
    const std::optional<std::uint32_t> code = scroll_code_of(action);
    if (!code) {
        return;
    }
    tarvikw_char_screen(request, screen_window(), *code, thumb_lparam(bar->sliderPosition()));
    // The bar is about to apply the action itself; where the library did not move the view,
    // it stays with the library.
    bar->setSliderPosition(bar->value());
}

void screen_view::on_thumb_released(QScrollBar* bar, std::uint32_t request) {
    tarvikw_char_screen(request, screen_window(), sb_thumb_position, thumb_lparam(bar->value()));
}

}  // namespace tarvik_term
