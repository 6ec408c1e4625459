#pragma once
// The screen's platform on Qt 6 Widgets. A window handle is a QWidget*, which must live in
// the application's GUI thread. Every call checks the calling thread first: from any other
// thread it does nothing (access_to refuses); a handle that is not a live widget makes every
// call a no-op (access_to answers gone). A widget's destruction is reported to the window
// listener.
//
//   GetDC / ReleaseDC          a metrics context for the widget (no drawing)
//   GetStockObject(ANSI_FIXED_FONT)  one process font, QFontDatabase's fixed font at a size
//                              with a whole-pixel cell (qt_cell_font.h)
//   SelectObject               the context's font; a fresh context holds the widget's font
//   GetTextMetricsA            QFontMetrics: height, leading (not below 0), average char width
//   DeleteObject               nothing: both fonts are stock objects
//   SetScrollRange / SetScrollPos  the enclosing QAbstractScrollArea's bars when the widget
//                              is its viewport, with the bars' signals blocked; else nothing
//   BeginPaint / EndPaint      a QPainter on the widget and the paint event's rectangle,
//                              only inside the widget's paintEvent; elsewhere an empty rectangle
//   TextOutA                   Latin-1 glyphs on the cell grid, opaque background
//   InvalidateRect             QWidget::update of the rectangle (right, bottom outside it)
//   ScrollWindow               QWidget::scroll
//   UpdateWindow               QWidget::repaint of what is pending, so SCR_PAINT runs at once
//   CreateCaret ... SetCaretPos  an inverting block child of the widget (qt_caret.h), one
//                              per widget
//   GetClientRect              the widget's size

#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <map>
#include <memory>
#include <optional>

#include "screen/backend/qt/qt_caret.h"
#include "screen/backend/qt/qt_cell_font.h"
#include "screen/core/platform.h"

class QWidget;

namespace tarviksc32 {

class qt_platform final : public platform {
public:
    qt_platform();
    ~qt_platform() override;
    qt_platform(const qt_platform&) = delete;
    qt_platform& operator=(const qt_platform&) = delete;

    window_access access_to(window_handle window) override;
    void set_window_listener(window_listener* listener) override { listener_ = listener; }
    device_context get_dc(window_handle window) override;
    void release_dc(window_handle window, device_context dc) override;
    gdi_object stock_fixed_font() override;
    gdi_object select_object(device_context dc, gdi_object object) override;
    text_metrics get_text_metrics(device_context dc) override;
    void delete_object(gdi_object object) override;
    void set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max,
                          bool redraw) override;
    void set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos, bool redraw) override;
    device_context begin_paint(window_handle window, pixel_rect& update_rect) override;
    void end_paint(window_handle window, device_context dc) override;
    void text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                  std::int32_t count) override;
    void invalidate_rect(window_handle window, const pixel_rect& rect) override;
    void invalidate_client(window_handle window) override;
    void scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) override;
    void update_window(window_handle window) override;
    void create_caret(window_handle window, std::int32_t width, std::int32_t height) override;
    void destroy_caret(window_handle window) override;
    void show_caret(window_handle window) override;
    void hide_caret(window_handle window) override;
    void set_caret_pos(window_handle window, std::int32_t x, std::int32_t y) override;
    client_size get_client_size(window_handle window) override;

    // The caret widget of a window, or null; for tests.
    [[nodiscard]] const qt_caret* caret_of(window_handle window) const;

private:
    // A font handle: the stock fixed font, or whatever font the context's widget has.
    struct font_object {
        bool is_fixed_font;
    };
    // A device context: the widget, the font selected into it, and a painter while painting.
    struct drawing_context {
        QWidget* widget;
        const font_object* font;
        std::unique_ptr<QPainter> painter;
    };
    struct window_state {
        std::optional<QRect> paint_event_rect;  // of the paint event being delivered, until begin_paint
        QRegion pending;                        // invalidated and not painted yet
        std::unique_ptr<drawing_context> paint;  // from begin_paint to end_paint
        QPointer<qt_caret> caret;                // a child of the widget; Qt deletes it with the widget
    };
    // Notes the rectangle of each paint event of a known widget, before the widget's own
    // paint handler (and so SCR_PAINT) runs.
    class paint_event_watcher final : public QObject {
    public:
        explicit paint_event_watcher(qt_platform& owner) : owner_(owner) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        qt_platform& owner_;
    };

    // The state of a live widget, made on first use; null for anything that is not one, and
    // for every call from a thread other than the GUI thread.
    window_state* state_of(window_handle window);
    [[nodiscard]] const window_state* known_state_of(window_handle window) const;
    static QWidget* widget_of(window_handle window) { return static_cast<QWidget*>(window); }
    static drawing_context* context_of(device_context dc) { return static_cast<drawing_context*>(dc); }
    void forget(QObject* widget);

    QFont fixed_font();
    const cell_text_painter& fixed_font_painter();

    font_object fixed_font_object_{true};
    font_object window_font_object_{false};
    std::optional<QFont> fixed_font_;
    std::unique_ptr<cell_text_painter> fixed_font_painter_;
    std::map<const void*, window_state> windows_;
    std::map<const void*, std::unique_ptr<drawing_context>> metric_contexts_;
    window_listener* listener_ = nullptr;
    paint_event_watcher watcher_{*this};
};

}  // namespace tarviksc32
