// telvora.exe as the Windows archive unpacks it, started from its folder: it loads (its DLL
// bound by ordinal is beside it), shows its window, finds Telvora2.hlp beside itself when
// Help is clicked, and ends on Exit.
//
//   archive_driver.exe TELVORA_EXE
//
// Prints one line per check and a summary; exits non-zero on any failure.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "checks.h"
#include "controls.h"
#include "help/win32/help_window.h"
#include "program_process.h"
#include "remote_window.h"

namespace {

using namespace std::chrono_literals;
using wine_checks::check;
using wine_checks::check_equal;

int Run(const std::wstring& program) {
    wine_remote::ProgramProcess telvora(program);
    if (!check(telvora.started(), "telvora.exe starts")) return wine_checks::summary();

    HWND form = telvora.shownWindow(L"TForm1", 60s);
    if (!check(form != nullptr, "its window TForm1 appears")) return wine_checks::summary();

    wine_remote::Click(wine_controls::FindNamed(form, "Helpbut"));
    HWND help = telvora.shownWindow(telvora::help::kHelpWindowClass, 30s);
    if (check(help != nullptr, "Help opens the help window: Telvora2.hlp is found beside telvora.exe")) {
        HWND topic = FindWindowExW(help, nullptr, telvora::help::kTopicViewClass, nullptr);
        check_equal(wine_controls::TextOf(topic), std::string("Telvora 2 Help"), "showing the contents topic");
        check(GetWindow(help, GW_OWNER) == form, "owned by the main window");
    }

    wine_remote::Click(wine_controls::FindNamed(form, "Exitbut"));
    DWORD exitCode = 1234;
    check(telvora.ended(30000, exitCode), "Exit ends the program");
    check_equal(static_cast<long long>(exitCode), 0LL, "with exit code 0");
    return wine_checks::summary();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: archive_driver.exe TELVORA_EXE\n");
        return 2;
    }
    return Run(wine_controls::WindowsPath(argv[1]));
}
