#pragma once
// The Windows headers as the binding uses them. winuser.h defines HELP_CONTEXT and
// HELP_CONTENTS as macros, which would rewrite the model's constants of the same names and
// values (vcl/seams.h); the model's win.

#include <windows.h>

#include <commctrl.h>

#undef HELP_CONTEXT
#undef HELP_CONTENTS
