#pragma once
// The main window's layout: every control with its kind, parent, text, geometry, font,
// settings, tab order, help context and the names of the handlers bound to its events.

#include "vcl/form_reader.h"

namespace telvora {

const vcl::FormDesc& Form1Layout();

}  // namespace telvora
