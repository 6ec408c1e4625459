// Asks the help viewer for one help context of "Telvora2.hlp", as the program's F1 does, and
// prints the topic shown and the file it came from: "topic N of PATH". Exit status 1 and the
// viewer's message when nothing is shown. Placed in an installed tree's bin/ by the install
// tests, so the file is looked for as the installed program looks for it.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "help/qt/help_viewer.h"
#include "help/qt/help_window.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: install_help_probe CONTEXT\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    telvora::help::HelpViewer viewer(nullptr, [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    const unsigned long context = std::strtoul(argv[1], nullptr, 10);
    if (!viewer.request("Telvora2.hlp", telvora::help::kHelpContext, context)) return 1;
    std::printf("topic %u of %s\n", viewer.window()->currentTopic(), qPrintable(viewer.window()->filePath()));
    return 0;
}
