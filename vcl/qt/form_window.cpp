#include "vcl/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>

#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/qt/accessibility.h"
#include "vcl/qt/choice_widgets.h"
#include "vcl/qt/edit_widget.h"
#include "vcl/qt/qt_text.h"
#include "vcl/qt/static_widgets.h"
#include "vcl/qt/updown_widget.h"
#include "vcl/radiogroup.h"
#include "vcl/static_controls.h"
#include "vcl/updown.h"

namespace vcl::qt {

namespace {

QWidget* CreateWidget(TControl& control, QWidget* parent) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return new EditWidget(*edit, parent);
    if (auto* upDown = dynamic_cast<TUpDown*>(&control)) return new UpDownWidget(*upDown, parent);
    if (auto* button = dynamic_cast<TButton*>(&control)) return new ButtonWidget(*button, parent);
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) return new CheckBoxWidget(*box, parent);
    if (auto* group = dynamic_cast<TRadioGroup*>(&control)) return new RadioGroupWidget(*group, parent);
    if (auto* label = dynamic_cast<TLabel*>(&control)) return new LabelWidget(*label, parent);
    if (auto* panel = dynamic_cast<TPanel*>(&control)) return new PanelWidget(*panel, parent);
    if (auto* box = dynamic_cast<TGroupBox*>(&control)) return new GroupBoxWidget(*box, parent);
    if (auto* bar = dynamic_cast<TStatusBar*>(&control)) return new StatusBarWidget(*bar, parent);
    return nullptr;
}

}  // namespace

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), BoundWidget(*this, form), form_(form) {
    InstallAccessibleInterfaces();
    // The button face colour of the platform's palette.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    // Parents come before their children in creation order.
    for (TControl* control : form_.AllControls()) {
        QWidget* parent = control->Parent() == &form_ ? this : WidgetFor(*control->Parent());
        CreateWidget(*control, parent != nullptr ? parent : this);
    }
    LinkLabels();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { Dispatch([this] { form_.HelpKey(); }); });

    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusChanged(now); });

    const TBounds& b = form_.Bounds();
    move(b.Left, b.Top);
    resize(b.Width, b.Height);
    ControlChanged();
    // A label made before the control beside it could not see it yet.
    for (QLabel* child : findChildren<QLabel*>()) {
        if (auto* label = dynamic_cast<LabelWidget*>(child)) label->ControlChanged();
    }
}

FormWindow::~FormWindow() {
    disconnect(focusConnection_);
    // The children detach from their controls as Qt deletes them, after this body; the
    // form's own view goes with BoundWidget.
}

QWidget* FormWindow::WidgetFor(const TControl& control) const {
    if (&control == &form_) return const_cast<FormWindow*>(this);
    return findChild<QWidget*>(ToQt(control.Name()));
}

// A label names the control it stands for (Qt's buddy), which gives assistive technology
// the box's name and the "labelled by" relation. The controls exist by now, wherever they
// come in creation order.
void FormWindow::LinkLabels() {
    for (TControl* control : form_.AllControls()) {
        const auto* label = dynamic_cast<const TLabel*>(control);
        if (label == nullptr || label->FocusControl() == nullptr) continue;
        if (auto* labelWidget = dynamic_cast<QLabel*>(WidgetFor(*label))) {
            labelWidget->setBuddy(WidgetFor(*label->FocusControl()));
        }
    }
}

void FormWindow::ControlChanged() {
    setWindowTitle(ToQt(form_.Caption()));
    setAccessibleName(windowTitle());
    const TBounds& b = form_.Bounds();
    if (size() != QSize(b.Width, b.Height)) resize(b.Width, b.Height);
    FocusActiveControl();
    if (form_.Closed() && isVisible()) close();
}

void FormWindow::FocusActiveControl() {
    const TControl* active = form_.ActiveControl();
    if (active == nullptr || ControlOf(QApplication::focusWidget()) == active) return;
    QWidget* target = WidgetFor(*active);
    if (auto* group = dynamic_cast<RadioGroupWidget*>(target)) target = group->FocusButton();
    if (target != nullptr) target->setFocus(Qt::OtherFocusReason);
}

void FormWindow::FocusChanged(QWidget* now) {
    if (now == nullptr || now->window() != this) return;
    TControl* control = ControlOf(now);
    if (control == nullptr || control == &form_) return;
    Dispatch([&] { form_.SetActiveControl(control); });
}

bool FormWindow::focusNextPrevChild(bool next) {
    Dispatch([&] { form_.SelectNext(next); });
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The close box and Alt+F4 close the form in the model too; nothing else runs.
    if (!form_.Closed()) Dispatch([this] { form_.Close(); });
    event->accept();
    if (OnClosed) OnClosed();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Dispatch([this] { form_.SetClientSize(width(), height()); });
}

}  // namespace vcl::qt
