#pragma once
// An edit box: a QLineEdit that keeps whatever is typed (letters in a spin control's box
// included), hands each typed character to the model's OnKeyPress before editing, refuses
// typing beyond MaxLength and steps its spin control with the Up and Down keys. Text set
// through assistive technology reaches the model as the user's edit, under the same
// MaxLength rule. Its accessible name is that of the label that names it.

#include <QLineEdit>

#include "vcl/edit.h"
#include "vcl/qt/bound_widget.h"

namespace vcl::qt {

class EditWidget : public QLineEdit, public BoundWidget {
public:
    EditWidget(TEdit& edit, QWidget* parent);
    void ControlChanged() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReportEdit();
    void ReportSelection();
    int SelStart() const;
    int SelLength() const;

    TEdit& edit_;
};

}  // namespace vcl::qt
