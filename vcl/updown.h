#pragma once
// A spin control. It keeps its associated box's text equal to its position in decimal,
// steps by 1 (arrows, or the Up and Down keys in the box) and stops at Min and Max: it
// never wraps.
//
// The position is read from the box: the integer in the box's text (StrToInt's rule),
// brought into Min..Max; when the box holds no integer, the position last written.

#include "vcl/control.h"

namespace vcl {

class TEdit;

class TUpDown : public TControl {
public:
    using TControl::TControl;

    TEdit* Associate() const { return associate_; }
    // Writes the position into the new box (running its OnChange if that changes its text).
    void SetAssociate(TEdit* edit);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);

    int Position() const;
    // Brings position into Min..Max and writes it into the box.
    void SetPosition(int position);

    // One click on an arrow: +1 up, -1 down.
    void Step(int delta) { SetPosition(Position() + delta); }

    // Called by the associated box when its text changes: the position is read from there,
    // so the view must read it again.
    void AssociateChanged() { Changed(); }

private:
    TEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace vcl
