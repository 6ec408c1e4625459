/*
 * Ties a Qt widget to the model control it mirrors. It names the widget after the control and
 * stores the control's address in a dynamic property, which ControlOf reads back. The object
 * registers itself as the control's view for its lifetime.
 */
#include "vcl/qt/bound_widget.h"

#include <QVariant>

#include "vcl/application.h"
#include "vcl/qt/fonts.h"
#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {
// This property name is shared by the constructor and ControlOf.
constexpr const char* kControlProperty = "vclControl";
}

BoundWidget::BoundWidget(QWidget& widget, TControl& control) : widget_(widget), control_(control) {
    widget_.setObjectName(ToQt(control_.Name()));
    widget_.setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control_)));
    control_.SetView(this);
}

BoundWidget::~BoundWidget() { control_.SetView(nullptr); }

void BoundWidget::ApplyCommon() {
    const TBounds& b = control_.Bounds();
    const QRect geometry(b.Left, b.Top, b.Width, b.Height);
    // The geometry and font are set only when they differ.
    if (widget_.geometry() != geometry) widget_.setGeometry(geometry);
    const QFont font = FontFor(control_.Font());
    if (widget_.font() != font) widget_.setFont(font);
}

bool BoundWidget::Dispatch(const std::function<void()>& input) const {
    TForm* form = control_.Form();
    // Input from a control that belongs to no form is dropped, and the call returns false.
    if (form == nullptr) return false;
    return form->Application().Dispatch(input);
}

TControl* ControlOf(const QWidget* widget) {
    // Walks up the parents, so widgets without the property, such as radio items, map to the bound
    // widget that holds them.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant bound = widget->property(kControlProperty);
        if (bound.isValid()) return static_cast<TControl*>(bound.value<void*>());
    }
    return nullptr;
}

}  // namespace vcl::qt
