/*
 * Setters for the radio group's items, columns and selection, each of which tells the view through
 * Changed.
 */
#include "vcl/radiogroup.h"

#include <algorithm>

namespace vcl {

void TRadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // When the new list is too short for the selection, the selection is cleared without running
    // OnClick.
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    Changed();
}

void TRadioGroup::SetColumns(int columns) {
    // A count below 1 becomes 1.
    columns_ = std::max(1, columns);
    Changed();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_) return;
    itemIndex_ = index;
    Changed();
    if (OnClick) OnClick(this);
}

}  // namespace vcl
