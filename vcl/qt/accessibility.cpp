#include "vcl/qt/accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "vcl/qt/form_window.h"
#include "vcl/qt/static_widgets.h"
#include "vcl/qt/updown_widget.h"

namespace vcl::qt {

namespace {

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDownWidget* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Named after its box, which its label names; the value is what the box shows.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(Spin()->UpDown().Position());
        if (type == QAccessible::Name && Spin()->accessibleName().isEmpty()) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Spin()->BoxWidget());
            return box != nullptr ? box->text(QAccessible::Name) : QString();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Spin()->UpDown().Position(); }
    // Brought into Min..Max by the model, as stepping is.
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const int position = value.toInt(&isNumber);
        if (isNumber) Spin()->UserSetPosition(position);
    }
    QVariant maximumValue() const override { return Spin()->UpDown().Max(); }
    QVariant minimumValue() const override { return Spin()->UpDown().Min(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override {
        if (action == increaseAction()) {
            Spin()->UserStep(1);
        } else if (action == decreaseAction()) {
            Spin()->UserStep(-1);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    UpDownWidget* Spin() const { return static_cast<UpDownWidget*>(widget()); }
};

// Asked for every class name up an object's hierarchy; the binding's widgets declare no
// class of their own to Qt, so they are recognised by their C++ type.
QAccessibleInterface* BindingInterface(const QString&, QObject* object) {
    if (auto* spin = dynamic_cast<UpDownWidget*>(object)) return new UpDownAccessible(spin);
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
    // Qt would make a frame of it, which screen readers take for a window of its own.
    if (auto* panel = dynamic_cast<PanelWidget*>(object)) return new QAccessibleWidget(panel, QAccessible::Pane);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&BindingInterface); }

}  // namespace vcl::qt
