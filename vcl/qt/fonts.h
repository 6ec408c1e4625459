#pragma once

#include <QFont>

#include "vcl/control.h"

namespace vcl::qt {

// The control's font where the system has it, otherwise a sans-serif of about its width, at
// the same pixel height (height -11 gives 11 px) and weight. An empty name is the system's own
// font.
QFont FontFor(const TFont& font);

}  // namespace vcl::qt
