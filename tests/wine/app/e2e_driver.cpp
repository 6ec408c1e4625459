// telvora.exe driven from outside through its window, as an installer would use it, with a
// device on its COM1: start it, find the controls, Load Data, change a record and the System
// ID, Send To Device, Exit. Checks what the window shows and the status text each transfer
// ends with; the script around it checks the device's memory afterwards.
//
//   telvora_e2e_driver.exe TELVORA_EXE
//
// Prints one line per check and a summary; exits non-zero on any failure.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <string>

#include "checks.h"
#include "controls.h"
#include "program_process.h"
#include "remote_window.h"

namespace {

using namespace std::chrono_literals;
using wine_checks::check;
using wine_checks::check_equal;
using wine_remote::WaitFor;

// The status texts that end a load and a send, exactly as the window shows them.
const std::string kReceived = "Data received from Device ";
const std::string kSent = "Done Sending to Device ";

// Waits for the status bar to show wanted. The window does not answer while a transfer
// blocks it (the transfer runs inside the click, as designed), so the texts it shows on the
// way are not readable from outside; the binding's own test shows them painted at once.
bool StatusBecomes(HWND bar, const std::string& wanted, std::chrono::milliseconds deadline, std::string& last) {
    return WaitFor(
        [&] {
            last = wine_remote::StatusText(bar);
            return last == wanted;
        },
        deadline);
}

int Run(const std::wstring& program) {
    wine_remote::ProgramProcess telvora(program);
    if (!check(telvora.started(), "telvora.exe starts")) return wine_checks::summary();

    HWND form = telvora.shownWindow(L"TForm1", 60s);
    if (!check(form != nullptr, "its window TForm1 appears")) return wine_checks::summary();
    const auto named = [form](const char* name) { return wine_controls::FindNamed(form, name); };
    const auto text = [&](const char* name) { return wine_remote::Text(named(name)); };
    const auto checked = [&](const char* name) { return SendMessageW(named(name), BM_GETCHECK, 0, 0) == BST_CHECKED; };

    check_equal(wine_controls::TextOf(form), std::string("Telvora Device Programming  V. 2.0"), "the caption");
    check(WaitFor([&] { return wine_controls::NameOf(wine_remote::FocusOf(form)) == "Comtxt"; }, 10s),
          "the focus starts in the Com Port box");
    HWND bar = named("StatusBar1");
    std::string last;

    wine_checks::section("Load Data");
    wine_remote::Click(named("Loadbut"));
    const bool received = StatusBecomes(bar, kReceived, 60s, last);
    check(received, "the status bar ends at \"" + kReceived + "\" (shows \"" + last + "\")");
    check_equal(text("SysTxt"), std::string("12"), "System ID from the device");
    check_equal(text("FltTxt"), std::string("3"), "Fault in Hrs from the device");
    check_equal(text("Lev1Txt"), std::string("1234567"), "Level 1 from the device");
    check_equal(text("Lev2Txt"), std::string("7654320"), "Level 2 from the device");
    check_equal(text("Captxt"), std::string("1111111"), "ID 0's capcode shown");
    check_equal(text("Msgtxt"), std::string("Front door"), "ID 0's text shown");

    wine_checks::section("change ID 7 and the System ID");
    wine_remote::TypeOver(named("IDtxt"), "7");
    check(WaitFor([&] { return text("Captxt") == "2222222"; }, 10s), "typing 7 in the ID box shows ID 7");
    check_equal(text("Msgtxt"), std::string("Side gate"), "with its text");
    check(checked("Rategrp_1"), "and its rate, medium");
    wine_remote::TypeOver(named("Captxt"), "7654321");
    wine_remote::TypeOver(named("Msgtxt"), "Back door");
    wine_remote::Click(named("Rategrp_2"));
    wine_remote::TypeOver(named("SysTxt"), "42");
    check(WaitFor(
              [&] {
                  return text("Captxt") == "7654321" && text("Msgtxt") == "Back door" && checked("Rategrp_2") &&
                         text("SysTxt") == "42";
              },
              10s),
          "the window shows the changes typed and clicked");

    wine_checks::section("Send To Device");
    wine_remote::Click(named("Sendbut"));
    const bool sent = StatusBecomes(bar, kSent, 60s, last);
    check(sent, "the status bar ends at \"" + kSent + "\" (shows \"" + last + "\")");

    wine_checks::section("Exit");
    wine_remote::Click(named("Exitbut"));
    DWORD exitCode = 1234;
    check(telvora.ended(30000, exitCode), "Exit ends the program");
    check_equal(static_cast<long long>(exitCode), 0LL, "with exit code 0");
    return wine_checks::summary();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: telvora_e2e_driver.exe TELVORA_EXE\n");
        return 2;
    }
    return Run(wine_controls::WindowsPath(argv[1]));
}
