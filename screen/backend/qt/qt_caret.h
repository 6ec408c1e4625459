#pragma once
// The caret of a screen window: a solid block child of the window that inverts the pixels
// beneath it, as the platform caret of Windows does, so the character under it stays
// readable. It takes no focus and no mouse input.

#include <QWidget>

namespace tarviksc32 {

class qt_caret final : public QWidget {
public:
    // Created hidden, width x height pixels, at the window's top-left.
    qt_caret(QWidget* window, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarviksc32
