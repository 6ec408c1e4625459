// The telvora program: the control model bound to Qt, the window TForm1, the serial
// service tarvikhf32 and the help viewer, started as RunProgram describes.

#include <QApplication>
#include <QIcon>

#include "app/form1.h"
#include "app/qt_help_engine.h"
#include "app/startup.h"
#include "link/tarvikhf32_service.h"
#include "vcl/application.h"
#include "vcl/qt/message_boxes.h"
#include "vcl/qt/message_loop.h"
#include "vcl/qt/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/telvora/telvora.png")));

    // Everything the application uses is made before it and so outlives its forms.
    vcl::qt::QtMessageBoxes messageBoxes;
    vcl::qt::QtMessageLoop messageLoop;
    telvora::link::Tarvikhf32Service serial;
    vcl::TApplication application;

    // Problems with the help file are reported like the program's other messages.
    telvora::help::HelpViewer helpViewer(
        nullptr, [&application](const QString& text) { application.ShowMessage(vcl::qt::FromQt(text)); });
    telvora::ViewerHelpEngine helpEngine(helpViewer);

    application.SetMessageBoxes(&messageBoxes);
    application.SetHelpEngine(&helpEngine);
    application.SetMessageLoop(&messageLoop);

    return telvora::RunProgram(application, [&serial](vcl::TApplication& app) {
        app.CreateForm<telvora::TForm1>(serial);
    });
}
