#include "screen/term_win32/byte_source.h"

#include <process.h>

#include "screen/term/port_failure.h"
#include "tarvikhf32.h"

namespace tarvik_term {

namespace {
constexpr std::size_t kChunk = 4096;
constexpr std::uint32_t kPortId = 0;
// How often stop() interrupts a reader that has not ended yet.
constexpr DWORD kStopLookMs = 20;
}  // namespace

void chunk_written(WPARAM token) { ReleaseSemaphore(reinterpret_cast<HANDLE>(token), 1, nullptr); }

byte_source::byte_source()
    : free_chunks_(CreateSemaphoreW(nullptr, kChunksInFlight, kChunksInFlight, nullptr)),
      stopped_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

byte_source::~byte_source() {
    stop_and_join();
    if (free_chunks_ != nullptr) CloseHandle(free_chunks_);
    if (stopped_ != nullptr) CloseHandle(stopped_);
}

void byte_source::start(HWND window) {
    window_ = window;
    reader_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &byte_source::run, this, 0, nullptr));
}

unsigned __stdcall byte_source::run(void* self) {
    auto& source = *static_cast<byte_source*>(self);
    auto reason = std::make_unique<std::wstring>(source.read_all());
    if (PostMessageW(source.window_, kEndedMessage, 0, reinterpret_cast<LPARAM>(reason.get()))) reason.release();
    return 0;
}

void byte_source::post(const char* bytes, std::size_t count) {
    // (Without the two handles, which the system could not make, chunks go unmetered.)
    const HANDLE waits[] = {free_chunks_, stopped_};
    const bool metered = free_chunks_ != nullptr && stopped_ != nullptr;
    if (metered && WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
    auto chunk = std::make_unique<std::vector<char>>(bytes, bytes + count);
    const auto token = reinterpret_cast<WPARAM>(free_chunks_);
    if (PostMessageW(window_, kBytesMessage, token, reinterpret_cast<LPARAM>(chunk.get()))) {
        chunk.release();
    } else {
        chunk_written(token);
    }
}

bool byte_source::stop(DWORD within_ms) {
    stop_.store(true);
    if (stopped_ != nullptr) SetEvent(stopped_);
    if (reader_ == nullptr) return true;
    const ULONGLONG end = GetTickCount64() + within_ms;
    // Interrupted again at each look: the reader may have gone into its next read only now.
    for (;;) {
        interrupt(reader_);
        if (WaitForSingleObject(reader_, kStopLookMs) == WAIT_OBJECT_0) break;
        if (within_ms != INFINITE && GetTickCount64() >= end) return false;
    }
    CloseHandle(reader_);
    reader_ = nullptr;
    return true;
}

handle_source::~handle_source() {
    stop_and_join();
    if (owned_) CloseHandle(handle_);
}

std::wstring handle_source::read_all() {
    char buffer[kChunk];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(handle_, buffer, sizeof buffer, &read, nullptr)) {
            if (stopping()) return L"stopped";  // the read was cancelled
            const DWORD error = GetLastError();
            return error == ERROR_BROKEN_PIPE ? L"end of input" : L"read error " + std::to_wstring(error);
        }
        if (read == 0) return L"end of input";
        if (stopping()) return L"stopped";
        post(buffer, read);
    }
}

std::unique_ptr<serial_source> serial_source::open(int com_port, std::wstring& error) {
    // 9 selects 9600 baud; 512-byte queues; the line is 8N1 without flow control.
    const std::int32_t result = SerialOpen(kPortId, com_port - 1, 0, 0, 9, 0, 512, 512, 0);
    if (result != 0) {
        error = L"COM" + std::to_wstring(com_port) + L" does not open (tarvikhf32 error " + std::to_wstring(result) +
                L")";
        return nullptr;
    }
    SerialSetTimeout(kPortId, 1);  // a silent line lets the reader look at stopping() every second
    return std::unique_ptr<serial_source>(new serial_source(com_port));
}

serial_source::~serial_source() {
    stop_and_join();
    if (open_) SerialClose(kPortId);
}

std::wstring serial_source::read_all() {
    char buffer[256];
    while (!stopping()) {
        const std::int32_t read = SerialGetBytes(kPortId, sizeof buffer, buffer);
        if (read < 0) return fail(read);
        if (read > 0) post(buffer, static_cast<std::size_t>(read));
    }
    return L"stopped";
}

// Every later call on the port would fail the same way (a device that went away answers
// E_DEVICE_GONE until closed): the port is released at once, so the device is free for
// another program when it is back, and the screen says why, as the title will.
std::wstring serial_source::fail(std::int32_t status) {
    SerialClose(kPortId);
    open_ = false;
    const std::string line = port_failure_line(com_port_, status);
    post(line.data(), line.size());
    const std::string reason = port_failure(status);
    return std::wstring(reason.begin(), reason.end());
}

}  // namespace tarvik_term
