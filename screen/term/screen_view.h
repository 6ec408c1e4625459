#pragma once
// A scroll area whose viewport is a tarviksc32 character screen. It forwards the viewport's
// life to the library as a window procedure would: creation, size changes, paints,
// scroll-bar actions, focus changes and destruction. Bytes to show go to write().
//
// The library owns the bars' range and position: a bar action becomes a scroll request,
// and the library moves the thumb (or leaves it where the library's view is).

#include <QAbstractScrollArea>
#include <QByteArrayView>

namespace tarvik_term {

class screen_view final : public QAbstractScrollArea {
public:
    explicit screen_view(QWidget* parent = nullptr);
    ~screen_view() override;
    screen_view(const screen_view&) = delete;
    screen_view& operator=(const screen_view&) = delete;

    // SCR_WRITE of the bytes; a longer run than one request takes goes in pieces.
    void write(QByteArrayView bytes);

    // The window handle the library knows the screen by.
    [[nodiscard]] void* screen_window() const { return viewport(); }

    // The size that shows all 25 lines of 80 cells, whatever the font's cell: what the window
    // opens with.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The library moves the pixels itself when the view scrolls.
    void scrollContentsBy(int dx, int dy) override;

private:
    void on_bar_action(QScrollBar* bar, std::uint32_t request, int action);
    void on_thumb_released(QScrollBar* bar, std::uint32_t request);
};

}  // namespace tarvik_term
