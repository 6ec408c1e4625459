/*
 * Starts a program with CreateProcessW, using its own folder as the working directory, and keeps
 * its PROCESS_INFORMATION for the rest of the object's life. ended waits on the process handle,
 * and shownWindow polls for a visible top-level window owned by the process id. Both return
 * nothing useful when the start failed.
 */
#include "program_process.h"

#include "controls.h"
#include "remote_window.h"

namespace wine_remote {

ProgramProcess::ProgramProcess(const std::wstring& program) {
    // The folder is everything before the last backslash, so "C:\a\b.exe" gives "C:\a"; with no
    // backslash, npos makes substr keep the whole string.
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    // CreateProcessW may write into the command line, hence a mutable string passed through
    // data().
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                              &startup, &process_) != FALSE;
}

ProgramProcess::~ProgramProcess() {
    if (!started_) return;
    // A zero wait only tests the handle: WAIT_TIMEOUT means the program is still running.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool ProgramProcess::ended(DWORD milliseconds, DWORD& exitCode) const {
    if (!started_ || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(process_.hProcess, &exitCode) != FALSE;
}

HWND ProgramProcess::shownWindow(const std::wstring& className, std::chrono::milliseconds deadline) const {
    HWND window = nullptr;
    const bool shown = WaitFor(
        [&] {
            window = wine_controls::FindTopLevel(className, id());
            return window != nullptr && IsWindowVisible(window);
        },
        deadline);
    return shown ? window : nullptr;
}

}  // namespace wine_remote
