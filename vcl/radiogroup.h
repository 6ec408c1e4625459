#pragma once
// A group of radio buttons under one caption, arranged in Columns columns. For focus and
// help it is one control: the tab cycle reaches its selected button, and its buttons have
// no help context of their own.

#include <string>
#include <vector>

#include "vcl/captioned.h"

namespace vcl {

class TRadioGroup : public TCaptioned {
public:
    using TCaptioned::TCaptioned;

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);

    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // -1: no selection.
    int ItemIndex() const { return itemIndex_; }
    // Selecting another button runs OnClick inside the call; selecting the selected one, or
    // an index that names no button, does nothing.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

    bool CanFocus() const override { return !items_.empty(); }

private:
    std::vector<std::string> items_;
    int columns_ = 1;
    int itemIndex_ = -1;
};

}  // namespace vcl
