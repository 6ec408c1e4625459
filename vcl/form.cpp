/*
 * Implements the form. It owns its controls in creation order and tracks the active control. It
 * derives the tab cycle afresh from the control tree on each call, so a TabOrder change takes
 * effect at the next Tab. Focus moves go through SetActiveControl, which runs DoEnter before the
 * view is told.
 */
#include "vcl/form.h"

#include <algorithm>

#include "vcl/application.h"

namespace vcl {

namespace {

void CollectTabStops(const TControl& container, std::vector<TControl*>& out) {
    std::vector<TControl*> children = container.Controls();
    // stable_sort keeps creation order among children with equal TabOrder values.
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        // A negative TabOrder drops the control and its whole subtree from the cycle.
        if (child->TabOrder() < 0) continue;
        if (child->CanFocus()) out.push_back(child);
        CollectTabStops(*child, out);
    }
}

}  // namespace

TForm::TForm(TApplication& application, std::string name)
    : TControl(std::move(name), nullptr), application_(application) {}

// Controls go before the form's own members, children before parents (reverse creation
// order), so no control outlives the one it belongs to.
TForm::~TForm() {
    while (!owned_.empty()) owned_.pop_back();
}

void TForm::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void TForm::SetClientSize(int width, int height) {
    SetBounds({Left(), Top(), width, height});
    Realign();
}

void TForm::Realign() {
    for (const auto& control : owned_) {
        // Only direct children of the form are placed, so a bottom-aligned control inside a panel
        // stays where it is. With client height 300 and control height 20, the top becomes 280.
        if (control->Align() != TAlign::alBottom || control->Parent() != this) continue;
        const int height = control->Height();
        control->SetBounds({0, ClientHeight() - height, ClientWidth(), height});
    }
}

std::vector<TControl*> TForm::AllControls() const {
    std::vector<TControl*> all;
    for (const auto& control : owned_) all.push_back(control.get());
    return all;
}

TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : owned_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

void TForm::SetActiveControl(TControl* control) {
    if (control == active_) return;
    active_ = control;
    if (active_ != nullptr) active_->DoEnter();
    Changed();
}

std::vector<TControl*> TForm::TabCycle() const {
    std::vector<TControl*> cycle;
    CollectTabStops(*this, cycle);
    return cycle;
}

void TForm::SelectFirst() {
    const auto cycle = TabCycle();
    if (!cycle.empty()) SetActiveControl(cycle.front());
}

void TForm::SelectNext(bool forward) {
    const auto cycle = TabCycle();
    if (cycle.empty()) return;
    const auto n = static_cast<long>(cycle.size());
    const auto found = std::find(cycle.begin(), cycle.end(), active_);
    // When there is no active control, or it is outside the cycle, Tab starts at the front and
    // Shift+Tab at the back.
    if (found == cycle.end()) {
        SetActiveControl(forward ? cycle.front() : cycle.back());
        return;
    }
    const long here = found - cycle.begin();
    // Adding n-1 steps back without going negative: with 4 stops and the focus at index 0, (0+3)%4
    // gives 3.
    SetActiveControl(cycle[static_cast<std::size_t>((here + (forward ? 1 : n - 1)) % n)]);
}

void TForm::HelpKey() {
    // Walks up the parents to the form itself, whose own help context also counts.
    for (const TControl* control = active_; control != nullptr; control = control->Parent()) {
        if (control->HelpContext() != 0) {
            application_.HelpContext(control->HelpContext());
            return;
        }
    }
}

void TForm::Close() {
    if (closed_) return;
    closed_ = true;
    Changed();
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::ShowMessage(const std::string& text) const { application_.ShowMessage(text); }

}  // namespace vcl
