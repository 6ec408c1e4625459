#pragma once
// A spin control: two arrow buttons, up over down, that take no focus. Its box is the
// associated EditWidget, which keeps any typed text; the model keeps the two in step.
// Assistive technology sees a spin box (vcl/qt/accessibility.h).

#include <QToolButton>
#include <QWidget>

#include "vcl/qt/bound_widget.h"
#include "vcl/updown.h"

namespace vcl::qt {

class UpDownWidget : public QWidget, public BoundWidget {
public:
    UpDownWidget(TUpDown& upDown, QWidget* parent);
    void ControlChanged() override;

    const TUpDown& UpDown() const { return upDown_; }
    // The widget of the associated box, or nullptr.
    QWidget* BoxWidget() const;
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // The user's input, from the arrows or from assistive technology.
    void UserStep(int delta);
    void UserSetPosition(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TUpDown& upDown_;
    QToolButton* up_;
    QToolButton* down_;
    int reportedPosition_;
};

}  // namespace vcl::qt
