#pragma once
// The top-level window of a model form, with a widget for each of its controls. It keeps
// the keyboard focus, the tab cycle, F1, resizing and closing in step with the model.
//
// The form must outlive the window: destroy the window first.

#include <QWidget>
#include <functional>

#include "vcl/form.h"
#include "vcl/qt/bound_widget.h"

namespace vcl::qt {

class FormWindow : public QWidget, public BoundWidget {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    void ControlChanged() override;

    // The widget that mirrors a control of the form, or nullptr.
    QWidget* WidgetFor(const TControl& control) const;

    // Called once the window has closed, by whatever means.
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The model's tab cycle replaces Qt's focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    void LinkLabels();
    void FocusChanged(QWidget* now);
    void FocusActiveControl();

    TForm& form_;
    QMetaObject::Connection focusConnection_;
};

}  // namespace vcl::qt
