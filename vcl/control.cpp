/*
 * Implements the control base. Constructing a control adds it to its parent's child list, and each
 * state change is passed to the attached view, if there is one.
 */
#include "vcl/control.h"

#include "vcl/form.h"

namespace vcl {

TControl::TControl(std::string name, TControl* parent) : name_(std::move(name)), parent_(parent) {
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

TForm* TControl::Form() {
    TControl* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    // Null when the topmost ancestor is not a form, and SetFocus then does nothing.
    return dynamic_cast<TForm*>(top);
}

void TControl::SetBounds(const TBounds& bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Changed();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    Changed();
}

void TControl::SetFocus() {
    if (TForm* form = Form()) form->SetActiveControl(this);
}

void TControl::Changed() {
    if (view_ != nullptr) view_->ControlChanged();
}

void TControl::RepaintNow() {
    if (view_ != nullptr) view_->RepaintNow();
}

}  // namespace vcl
