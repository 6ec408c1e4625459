// tarvik-term.exe's file source against a window slower than the file: while the window shows
// nothing, no more than kChunksInFlight chunks wait in its queue (Windows refuses a queue's
// 10,000th message, and the chunk would be lost); once it shows them, every byte arrives, in
// order, and then the end of the input.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "checks.h"
#include "screen/term_win32/byte_source.h"

namespace {

using wine_checks::check;
using wine_checks::check_equal;

// A file several times kChunksInFlight chunks long, each byte telling its place.
std::string MakeInput() {
    std::string bytes(4096 * 4 * static_cast<std::size_t>(tarvik_term::kChunksInFlight), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    return bytes;
}

HANDLE WriteInput(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(file);
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Takes every waiting message of the source from the queue; chunks are kept and, when show
// is set, reported shown at once, as tarvik-term's window does (else their tokens are kept).
struct Taken {
    int chunks = 0;
    std::vector<WPARAM> unshown;
    bool ended = false;
    std::wstring reason;
};

Taken TakeWaiting(std::string& received, bool show) {
    Taken taken;
    MSG message;
    while (PeekMessageW(&message, nullptr, tarvik_term::kBytesMessage, tarvik_term::kEndedMessage, PM_REMOVE)) {
        if (message.message == tarvik_term::kBytesMessage) {
            const std::unique_ptr<std::vector<char>> chunk(reinterpret_cast<std::vector<char>*>(message.lParam));
            received.append(chunk->data(), chunk->size());
            ++taken.chunks;
            if (show) {
                tarvik_term::chunk_written(message.wParam);
            } else {
                taken.unshown.push_back(message.wParam);
            }
        } else {
            const std::unique_ptr<std::wstring> reason(reinterpret_cast<std::wstring*>(message.lParam));
            taken.ended = true;
            taken.reason = *reason;
        }
    }
    return taken;
}

}  // namespace

int main() {
    wine_checks::section("a file faster than its window");
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"tarvik-term-source-test.bin";
    const std::string input = MakeInput();
    HANDLE file = WriteInput(path, input);
    if (!check(file != INVALID_HANDLE_VALUE, "the input file is there")) return wine_checks::summary();

    HWND window = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::string received;
    {
        tarvik_term::handle_source source(file, true);
        source.start(window);
        // The reader has all the time it needs to read the whole file meanwhile.
        Sleep(300);
        const Taken early = TakeWaiting(received, false);
        check(early.chunks <= tarvik_term::kChunksInFlight,
              "while the window shows nothing, at most " + std::to_string(tarvik_term::kChunksInFlight) +
                  " chunks wait for it: " + std::to_string(early.chunks));
        check(!early.ended, "and the reader waits for the window rather than ending");
        // The window shows them now, and each chunk that comes after.
        for (WPARAM token : early.unshown) tarvik_term::chunk_written(token);
        Taken later;
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (!later.ended && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
            const Taken now = TakeWaiting(received, true);
            later.ended = now.ended;
            later.reason = now.reason;
        }
        check(later.ended, "once the window shows them, the input ends");
        check(later.reason == L"end of input", "at its end");
    }
    check_equal(received.size(), input.size(), "every byte reached the window");
    check(received == input, "in order");
    DestroyWindow(window);
    DeleteFileW(path.c_str());
    return wine_checks::summary();
}
