/*
 * Keeps a map from each known widget to its state: the rectangle of the paint event being
 * delivered, the invalidated region not painted yet, the context open between begin_paint and
 * end_paint, and its caret. A widget enters the map the first time any call names it. That also
 * installs the paint watcher and a destroyed hook, which removes the widget and tells the
 * listener. Painting takes two steps: the watcher notes the event rectangle before the widget's
 * own handler runs, and begin_paint turns it into the update rectangle and a QPainter. Metric
 * contexts from get_dc live in a separate map until release_dc.
 */
#include "screen/backend/qt/qt_platform.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QThread>
#include <QWidget>

#include <utility>

namespace tarviksc32 {
namespace {

// The platform's rectangles end before right and bottom.
QRect to_qrect(const pixel_rect& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// The inverse of to_qrect: e.g. QRect(10, 20, 30, 40) becomes left 10, top 20, right 40, bottom
// 60.
pixel_rect to_pixel_rect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// The scroll area whose viewport the widget is; null for any other widget.
QAbstractScrollArea* enclosing_area(QWidget* widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget ? area : nullptr;
}

QScrollBar* enclosing_scroll_bar(QWidget* widget, scroll_bar bar) {
    QAbstractScrollArea* area = enclosing_area(widget);
    if (area == nullptr) {
        return nullptr;
    }
    return bar == scroll_bar::vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
}

// False while no application object exists, so every call then refuses or does nothing.
bool on_gui_thread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && application->thread() == QThread::currentThread();
}

}  // namespace

// Only notes the rectangle; returning false lets the paint event go on to the widget itself, where
// begin_paint picks the rectangle up.
bool qt_platform::paint_event_watcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        const auto found = owner_.windows_.find(watched);
        if (found != owner_.windows_.end()) {
            found->second.paint_event_rect = static_cast<QPaintEvent*>(event)->rect();
        }
    }
    return false;
}

qt_platform::qt_platform() = default;

qt_platform::~qt_platform() {
    // Widgets that outlive the platform keep neither its filter nor its carets.
    for (auto& [window, state] : windows_) {
        // QPointer reads null once Qt has deleted a caret along with its widget, and deleting null
        // does nothing.
        delete state.caret.data();
    }
}

window_access qt_platform::access_to(window_handle window) {
    // The thread first: from another thread even the widget table may not be read.
    if (!on_gui_thread()) {
        return window_access::refuse;
    }
    return state_of(window) != nullptr ? window_access::serve : window_access::gone;
}

qt_platform::window_state* qt_platform::state_of(window_handle window) {
    // Checked on every call: the table of known widgets belongs to the GUI thread too.
    if (window == nullptr || !on_gui_thread()) {
        return nullptr;
    }
    const auto found = windows_.find(window);
    if (found != windows_.end()) {
        return &found->second;
    }
    // A handle is taken only once it is known to be a live widget; it is forgotten when the
    // widget is destroyed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        !QApplication::allWidgets().contains(widget_of(window))) {
        return nullptr;
    }
    // Reached only for a handle found among the live widgets, so the cast and the calls below act
    // on a real widget.
    QWidget* widget = widget_of(window);
    // Installed once, here, because every later call finds the handle in the map.
    widget->installEventFilter(&watcher_);
    // The connection has watcher_ as its context, so it ends with the platform, and forget never
    // runs on a destroyed platform.
    QObject::connect(widget, &QObject::destroyed, &watcher_, [this](QObject* gone) { forget(gone); });
    // operator[] makes the default state: no paint rectangle, nothing pending, no context and no
    // caret.
    return &windows_[window];
}

// A lookup only: unlike state_of, it neither checks the thread nor adds the widget.
const qt_platform::window_state* qt_platform::known_state_of(window_handle window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

// Erasing the entry also drops any paint context still open for the widget; the listener hears of
// the widget only after it has left the map.
void qt_platform::forget(QObject* widget) {
    windows_.erase(widget);
    if (listener_ != nullptr) {
        listener_->window_destroyed(widget);
    }
}

// Chosen on first use and cached for the platform's lifetime, so metrics and drawing agree on one
// size.
QFont qt_platform::fixed_font() {
    if (!fixed_font_) {
        fixed_font_ = choose_fixed_font();
    }
    return *fixed_font_;
}

// Built once from the cached font; text_out builds a painter on each call only for the widget-font
// case.
const cell_text_painter& qt_platform::fixed_font_painter() {
    if (!fixed_font_painter_) {
        fixed_font_painter_ = std::make_unique<cell_text_painter>(fixed_font());
    }
    return *fixed_font_painter_;
}

device_context qt_platform::get_dc(window_handle window) {
    if (state_of(window) == nullptr) {
        return nullptr;
    }
    // A fresh context holds the widget-font object, so metrics come from the widget's own font
    // until the fixed font is selected; its painter stays null, so text_out draws nothing with it.
    auto context = std::make_unique<drawing_context>(drawing_context{widget_of(window), &window_font_object_, nullptr});
    drawing_context* dc = context.get();
    // The map owns the context and keys it by the context's own address, which is the handle given
    // out.
    metric_contexts_.emplace(dc, std::move(context));
    return dc;
}

// Erases by key: an unknown handle, one already released, or a paint context erases nothing.
void qt_platform::release_dc(window_handle, device_context dc) { metric_contexts_.erase(dc); }

// The handle is the address of a member, so it stays valid for the platform's lifetime and needs
// no deletion.
gdi_object qt_platform::stock_fixed_font() { return &fixed_font_object_; }

gdi_object qt_platform::select_object(device_context dc, gdi_object object) {
    const auto* font = static_cast<const font_object*>(object);
    // Only the platform's two font objects are accepted; anything else returns null and leaves the
    // selection unchanged.
    if (dc == nullptr || (font != &fixed_font_object_ && font != &window_font_object_)) {
        return nullptr;
    }
    // Returns the font that was selected before, as SelectObject does, so the caller can put it
    // back.
    return const_cast<font_object*>(std::exchange(context_of(dc)->font, font));
}

text_metrics qt_platform::get_text_metrics(device_context dc) {
    if (dc == nullptr) {
        return {};
    }
    const drawing_context& context = *context_of(dc);
    // The fixed font is the cached process font; otherwise the widget's current font is read
    // afresh on each call.
    return cell_metrics(context.font->is_fixed_font ? fixed_font() : context.widget->font());
}

void qt_platform::delete_object(gdi_object) {}

void qt_platform::set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max, bool) {
    if (state_of(window) == nullptr) {
        return;
    }
    QScrollBar* scroll_bar = enclosing_scroll_bar(widget_of(window), bar);
    // An unchanged range returns early, so repeated calls with the same values post no layout
    // request.
    if (scroll_bar == nullptr || (scroll_bar->minimum() == min && scroll_bar->maximum() == max)) {
        return;
    }
    {
        // Blocked so that any clamping of the value by setRange sends no valueChanged to the
        // area's connections.
        const QSignalBlocker blocker(scroll_bar);
        scroll_bar->setRange(min, max);
    }
    // With its bar's signals blocked the area has not heard of the new range; it shows or
    // hides the bar when it next lays itself out. Posted, because the layout resizes the
    // viewport, and the host answers a resize with a size request of its own.
    QCoreApplication::postEvent(enclosing_area(widget_of(window)), new QEvent(QEvent::LayoutRequest));
}

void qt_platform::set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos, bool) {
    if (state_of(window) == nullptr) {
        return;
    }
    if (QScrollBar* scroll_bar = enclosing_scroll_bar(widget_of(window), bar)) {
        // Blocked so the scroll area does not react to valueChanged by scrolling its viewport on
        // its own.
        const QSignalBlocker blocker(scroll_bar);
        scroll_bar->setValue(pos);
    }
}

device_context qt_platform::begin_paint(window_handle window, pixel_rect& update_rect) {
    // Cleared first, so every path that fails hands back an empty rectangle.
    update_rect = {};
    window_state* state = state_of(window);
    if (state == nullptr) {
        return nullptr;
    }
    QWidget* widget = widget_of(window);
    auto context = std::make_unique<drawing_context>(drawing_context{widget, &window_font_object_, nullptr});
    // Taken out of the state even when no paint event is running, so a rectangle never carries
    // over to a later paint event.
    const std::optional<QRect> event_rect = std::exchange(state->paint_event_rect, std::nullopt);
    // A widget can be drawn on only while it handles a paint event; elsewhere nothing is
    // to be painted.
    if (widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        // With no noted rectangle the whole widget is used, and the result is clipped to the
        // widget; e.g. an 800x600 event on a 640x480 widget gives 640x480.
        const QRect area = event_rect.value_or(widget->rect()) & widget->rect();
        context->painter = std::make_unique<QPainter>(widget);
        update_rect = to_pixel_rect(area);
        // What is painted now is no longer pending, so update_window does not repaint it again.
        state->pending -= area;
    }
    // A context is stored and returned even outside a paint event, with a null painter that makes
    // text_out draw nothing. A second begin_paint before end_paint replaces the first.
    state->paint = std::move(context);
    return state->paint.get();
}

void qt_platform::end_paint(window_handle window, device_context dc) {
    window_state* state = state_of(window);
    // Only the context this window's begin_paint handed out is released; any other is ignored.
    // Resetting it destroys the QPainter, which ends its painting.
    if (state != nullptr && dc != nullptr && state->paint.get() == dc) {
        state->paint.reset();
    }
}

void qt_platform::text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                           std::int32_t count) {
    // Metric contexts, and paint contexts made outside a paint event, have no painter, so nothing
    // is drawn.
    if (dc == nullptr || context_of(dc)->painter == nullptr) {
        return;
    }
    const drawing_context& context = *context_of(dc);
    const QPalette& palette = context.widget->palette();
    // Colours are read from the widget's palette roles on each call, so a palette change shows at
    // the next draw.
    const QColor background = palette.color(context.widget->backgroundRole());
    const QColor foreground = palette.color(context.widget->foregroundRole());
    if (context.font->is_fixed_font) {
        fixed_font_painter().draw(*context.painter, x, y, bytes, count, background, foreground);
    } else {
        // A temporary painter is built from the widget's font for this one run.
        cell_text_painter(context.widget->font()).draw(*context.painter, x, y, bytes, count, background, foreground);
    }
}

void qt_platform::invalidate_rect(window_handle window, const pixel_rect& rect) {
    window_state* state = state_of(window);
    const QRect area = to_qrect(rect);
    // An empty or inverted rectangle, e.g. right not greater than left, adds nothing.
    if (state == nullptr || area.isEmpty()) {
        return;
    }
    // Recorded as pending as well as passed to update, so update_window can force it out at once.
    state->pending += area;
    widget_of(window)->update(area);
}

void qt_platform::invalidate_client(window_handle window) {
    if (window_state* state = state_of(window)) {
        state->pending += widget_of(window)->rect();
        widget_of(window)->update();
    }
}

void qt_platform::scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) {
    window_state* state = state_of(window);
    if (state == nullptr) {
        return;
    }
    QWidget* widget = widget_of(window);
    const QRect client = widget->rect();
    // After the pixels move, pending is rebuilt; e.g. dy -16 on a 100 px high client shifts
    // pending areas up 16, drops what leaves the top and adds rows 84 to 99.
    widget->scroll(dx, dy);
    // What was pending moves with the pixels; what the move uncovers is pending too.
    state->pending = (state->pending.translated(dx, dy) & client) + (QRegion(client) - client.translated(dx, dy));
}

void qt_platform::update_window(window_handle window) {
    window_state* state = state_of(window);
    if (state == nullptr || state->pending.isEmpty()) {
        return;
    }
    // Taken and cleared before painting, so any invalidation made during the repaint starts a new
    // pending region.
    const QRegion region = std::exchange(state->pending, QRegion());
    QWidget* widget = widget_of(window);
    // Within its own paint event a widget cannot be painted again; the area waits for the
    // next one.
    if (widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        widget->update(region);
    } else {
        // repaint delivers the paint event synchronously, so the painting is done when this
        // returns.
        widget->repaint(region);
    }
}

void qt_platform::create_caret(window_handle window, std::int32_t width, std::int32_t height) {
    if (window_state* state = state_of(window)) {
        // One caret per widget: any existing caret is deleted before the new one is made.
        delete state->caret.data();
        state->caret = new qt_caret(widget_of(window), width, height);
    }
}

void qt_platform::destroy_caret(window_handle window) {
    if (window_state* state = state_of(window)) {
        // The QPointer becomes null on deletion, so later show, hide and move calls find no caret.
        delete state->caret.data();
    }
}

void qt_platform::show_caret(window_handle window) {
    if (window_state* state = state_of(window); state != nullptr && state->caret) {
        // Raised above the widget's other children so that none of them is drawn over the caret.
        state->caret->raise();
        state->caret->show();
    }
}

void qt_platform::hide_caret(window_handle window) {
    if (window_state* state = state_of(window); state != nullptr && state->caret) {
        state->caret->hide();
    }
}

void qt_platform::set_caret_pos(window_handle window, std::int32_t x, std::int32_t y) {
    if (window_state* state = state_of(window); state != nullptr && state->caret) {
        // The position is the caret's top-left in widget coordinates, because the caret is a child
        // of the widget.
        state->caret->move(x, y);
    }
}

client_size qt_platform::get_client_size(window_handle window) {
    if (state_of(window) == nullptr) {
        return {};
    }
    const QSize size = widget_of(window)->size();
    return {size.width(), size.height()};
}

// Uses known_state_of, so it never adds a handle to the map; null for an unknown window or for one
// whose caret is gone.
const qt_caret* qt_platform::caret_of(window_handle window) const {
    const window_state* state = known_state_of(window);
    return state == nullptr ? nullptr : state->caret.data();
}

}  // namespace tarviksc32
