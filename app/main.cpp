// The telvora program: the Qt program over the serial library tarvikhf32.

#include <QApplication>
#include <QIcon>

#include "app/qt_program.h"
#include "link/tarvikhf32_service.h"

int main(int argc, char* argv[]) {
    // The program reads none of its arguments, and Qt gets none either: only the program's
    // name, so that options such as -qwindowtitle or -qwindowgeometry change nothing.
    char fallbackName[] = "telvora";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    QApplication qtApplication(qtArgc, qtArgv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/telvora/telvora.png")));

    telvora::link::Tarvikhf32Service serial;
    return telvora::RunQtProgram(serial);
}
