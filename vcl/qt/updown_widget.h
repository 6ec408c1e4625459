#pragma once
// A spin control: two arrow buttons, up over down, that take no focus. Its box is the
// associated EditWidget, which keeps any typed text; the model keeps the two in step.

#include <QToolButton>
#include <QWidget>

#include "vcl/qt/bound_widget.h"
#include "vcl/updown.h"

namespace vcl::qt {

class UpDownWidget : public QWidget, public BoundWidget {
public:
    UpDownWidget(TUpDown& upDown, QWidget* parent);
    void ControlChanged() override;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TUpDown& upDown_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace vcl::qt
