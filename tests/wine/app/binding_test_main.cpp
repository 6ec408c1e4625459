// TForm1 through the Win32 binding, driven with real window messages and read back from the
// native controls. Prints one line per check and a summary; exits non-zero on any failure.

#include "vcl/win32/windows_api.h"


#include "binding_tests.h"
#include "checks.h"

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    wine_app::layout_tests();
    wine_app::record_editor_tests();
    wine_app::focus_tests();
    wine_app::dispatch_tests();
    wine_app::help_tests();
    return wine_checks::summary();
}
