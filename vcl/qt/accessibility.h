#pragma once
// What assistive technology sees of the binding's widgets beyond Qt's own interfaces: the
// form's window is a window (not a bare client area), and a spin control is a spin box with
// a value (its position), a range, and increase and decrease actions that step it as its
// arrows do. Edit boxes, buttons, check boxes, radio buttons, labels, group boxes and the
// status bar keep Qt's interfaces, fed by the widgets' own state.

namespace vcl::qt {

// Adds the binding's interface factory to Qt's; installing it again changes nothing. The
// widgets that need it call it before anything asks for their interface.
void InstallAccessibleInterfaces();

}  // namespace vcl::qt
