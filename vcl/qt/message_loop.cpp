/*
 * Shows the main form in a FormWindow on the stack and runs a local QEventLoop until the window's
 * OnClosed quits it.
 */
#include "vcl/qt/message_loop.h"

#include <QEventLoop>

#include "vcl/application.h"
#include "vcl/qt/form_window.h"

namespace vcl::qt {

void QtMessageLoop::Run(TApplication& application) {
    TForm& form = *application.MainForm();
    // A form that is already closed gets no window.
    if (form.Closed()) return;
    FormWindow window(form);
    QEventLoop loop;
    window.OnClosed = [&loop] { loop.quit(); };
    window.show();
    window.activateWindow();
    loop.exec();
}

}  // namespace vcl::qt
