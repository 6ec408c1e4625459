#pragma once
// The groups of the Win32 binding's test program; each builds its own window.

namespace wine_app {

void layout_tests();
void record_editor_tests();
void focus_tests();
void dispatch_tests();
void help_tests();

}  // namespace wine_app
