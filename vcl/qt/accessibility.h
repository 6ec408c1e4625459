#pragma once
// What assistive technology sees of the binding's widgets beyond Qt's own interfaces: the
// form's window is a window (not a bare client area), a panel is a pane (not a frame, which
// screen readers take for another window), and a spin control is a spin box with
// a value (its position), a range, and increase and decrease actions that step it as its
// arrows do. Edit boxes, buttons, check boxes, radio buttons, labels, group boxes and the
// status bar keep Qt's interfaces, fed by the widgets' own state.

namespace vcl::qt {

// Adds the binding's interface factory to Qt's; installing it again changes nothing.
// FormWindow calls it before it builds its widgets (Qt keeps the first interface it makes
// for a widget); UpDownWidget calls it too, for a spin control shown outside a form window.
void InstallAccessibleInterfaces();

}  // namespace vcl::qt
