#pragma once
// A Windows program started by a test driver, as a user starts it: in its own folder, with
// no arguments. A program still running when the object goes is ended (exit code 99), so a
// failed check never leaves it behind.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <string>

namespace wine_remote {

class ProgramProcess {
public:
    explicit ProgramProcess(const std::wstring& program);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return process_.dwProcessId; }
    HANDLE handle() const { return process_.hProcess; }

    // Waits up to milliseconds for the program to end; its exit code, or nothing.
    bool ended(DWORD milliseconds, DWORD& exitCode) const;

    // Waits until the program shows a top-level window of className; nullptr when it has not
    // by the deadline.
    HWND shownWindow(const std::wstring& className, std::chrono::milliseconds deadline) const;

private:
    bool started_ = false;
    PROCESS_INFORMATION process_{};
};

}  // namespace wine_remote
