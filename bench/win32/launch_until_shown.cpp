// Starts Windows programs and measures how long each takes to show its window and settle:
// N runs of each program, interleaved, and the median of each figure. Runs under wine, so
// that every program starts inside the same wine session. Used by startup.sh; not a test.
//
//   launch_until_shown.exe RUNS PROGRAM.exe...
//
// For each run: the time from CreateProcess to the program's first top-level window being
// visible ("shown"), to its thread waiting for input with the window painted ("idle",
// WaitForInputIdle), the processor time the process has used by then, and its working set.
// The program is then closed (WM_CLOSE) and must end.

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Figures {
    double shown_ms = 0;
    double idle_ms = 0;
    double cpu_ms = 0;
    double working_set_mib = 0;
};

struct WindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Milliseconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;
}

bool Measure(const std::wstring& program, Figures& figures) {
    std::wstring commandLine = L"\"" + program + L"\"";
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        return false;
    }
    WindowSearch search{process.dwProcessId, nullptr};
    const double deadline = start + 60000;
    while (search.found == nullptr && Now() < deadline) {
        EnumWindows(&FindShown, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(1);
    }
    bool ok = search.found != nullptr;
    if (ok) {
        figures.shown_ms = Now() - start;
        WaitForInputIdle(process.hProcess, 60000);
        figures.idle_ms = Now() - start;
        FILETIME created, exited, kernel, user;
        GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user);
        figures.cpu_ms = Milliseconds(kernel) + Milliseconds(user);
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
        figures.working_set_mib = static_cast<double>(memory.WorkingSetSize) / (1024.0 * 1024.0);
        PostMessageW(search.found, WM_CLOSE, 0, 0);
        ok = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    }
    if (!ok) {
        std::fwprintf(stderr, L"%ls did not show a window and close\n", program.c_str());
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ok;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: launch_until_shown.exe RUNS PROGRAM.exe...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::wstring> programs;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        if (!path.empty() && path[0] == '/') path = "Z:" + path;  // a Linux path, as wine names it
        std::replace(path.begin(), path.end(), '/', '\\');
        programs.emplace_back(path.begin(), path.end());
    }
    std::vector<std::vector<Figures>> all(programs.size());
    Figures warm;
    for (const std::wstring& program : programs) {
        // One unmeasured start of each fills the file-system and font caches.
        if (!Measure(program, warm)) return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Figures figures;
            if (!Measure(programs[p], figures)) return 1;
            all[p].push_back(figures);
        }
    }
    std::printf("medians of %d runs each\n%-28s %10s %10s %10s %12s\n", runs, "program", "shown (ms)", "idle (ms)",
                "CPU (ms)", "working set");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> shown, idle, cpu, memory;
        for (const Figures& f : all[p]) {
            shown.push_back(f.shown_ms);
            idle.push_back(f.idle_ms);
            cpu.push_back(f.cpu_ms);
            memory.push_back(f.working_set_mib);
        }
        const std::wstring& path = programs[p];
        const std::string name(path.begin() + static_cast<long>(path.find_last_of(L'\\') + 1), path.end());
        std::printf("%-28s %10.1f %10.1f %10.1f %9.1f MiB\n", name.c_str(), Median(shown), Median(idle), Median(cpu),
                    Median(memory));
    }
    return 0;
}
