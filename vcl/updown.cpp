/*
 * Keeps a spin control's position within Min..Max and in step with its associated edit box.
 * Position reads the box's text before it falls back to position_.
 */
#include "vcl/updown.h"

#include <algorithm>

#include "vcl/edit.h"
#include "vcl/strings.h"

namespace vcl {

void TUpDown::SetAssociate(TEdit* edit) {
    if (associate_ != nullptr) associate_->SetBuddy(nullptr);
    associate_ = edit;
    if (associate_ == nullptr) return;
    associate_->SetBuddy(this);
    associate_->SetText(IntToStr(position_));
}

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    // A max below min collapses the range: SetRange(5, 2) gives 5..5.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    Changed();
}

int TUpDown::Position() const {
    if (associate_ != nullptr) {
        // Example with range 0..100: the text "250" reads as 100, and "abc" falls back to
        // position_.
        if (auto shown = TryStrToInt(associate_->Text())) return std::clamp<int>(*shown, min_, max_);
    }
    return position_;
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    Changed();
    if (associate_ != nullptr) associate_->SetText(IntToStr(position_));
}

}  // namespace vcl
