#include "app/qt_program.h"

#include <QWidget>

#include "app/form1.h"
#include "app/startup.h"
// help_viewer.h returns its QPointer<HelpWindow> inline, which needs the complete type.
#include "help/qt/help_window.h"
#include "help/qt/help_viewer.h"
#include "vcl/application.h"
#include "vcl/qt/message_boxes.h"
#include "vcl/qt/message_loop.h"
#include "vcl/qt/qt_text.h"

namespace telvora {

namespace {

// The window's help requests (Help button, F1), shown by the help viewer in a window owned by
// the main window, which the message loop has made by the time the user can ask.
class ViewerHelpEngine : public vcl::HelpEngine {
public:
    ViewerHelpEngine(const vcl::TApplication& application, help::HelpViewer& viewer)
        : application_(application), viewer_(viewer) {}

    // A negative context number names no topic; it goes on as 0, which the viewer refuses
    // with a message.
    void Request(const std::string& helpFile, int command, int data) override {
        const vcl::TForm* mainForm = application_.MainForm();
        viewer_.setOwner(mainForm != nullptr ? dynamic_cast<QWidget*>(mainForm->View()) : nullptr);
        viewer_.request(helpFile, static_cast<unsigned>(command), data < 0 ? 0UL : static_cast<unsigned long>(data));
    }

private:
    const vcl::TApplication& application_;
    help::HelpViewer& viewer_;
};

}  // namespace

int RunQtProgram(link::SerialService& serial) {
    // Everything the application uses is made before it and so outlives its forms.
    vcl::qt::QtMessageBoxes messageBoxes;
    vcl::qt::QtMessageLoop messageLoop;
    vcl::TApplication application;

    // Problems with the help file are reported like the program's other messages.
    help::HelpViewer helpViewer(nullptr,
                                [&application](const QString& text) { application.ShowMessage(vcl::qt::FromQt(text)); });
    ViewerHelpEngine helpEngine(application, helpViewer);

    application.SetMessageBoxes(&messageBoxes);
    application.SetHelpEngine(&helpEngine);
    application.SetMessageLoop(&messageLoop);

    return RunProgram(application, [&serial](vcl::TApplication& app) { app.CreateForm<TForm1>(serial); });
}

}  // namespace telvora
