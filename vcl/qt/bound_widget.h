#pragma once
// What every widget that mirrors a model control has in common: it is the control's view,
// carries the control's name and geometry, and sends user input into the model through the
// application's guarded dispatch, so no exception ever leaves a Qt event.

#include <QWidget>
#include <functional>

#include "vcl/control.h"

namespace vcl::qt {

class BoundWidget : public ControlView {
public:
    BoundWidget(QWidget& widget, TControl& control);
    ~BoundWidget() override;
    BoundWidget(const BoundWidget&) = delete;
    BoundWidget& operator=(const BoundWidget&) = delete;

    TControl& Control() const { return control_; }

protected:
    // Geometry and font; every ControlChanged starts with it.
    void ApplyCommon();
    bool Dispatch(const std::function<void()>& input) const;

private:
    QWidget& widget_;
    TControl& control_;
};

// The control a widget (or its nearest bound ancestor, for a radio button) mirrors.
TControl* ControlOf(const QWidget* widget);

}  // namespace vcl::qt
