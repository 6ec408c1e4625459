#pragma once
// Where tarvik-term.exe's bytes come from: a file, its standard input, or a COM port through
// tarvikhf32. Each source reads on a thread of its own and posts what it read to the window,
// which writes it to the screen; the window hears once when the source has ended, and why.
// A source is stopped before it goes, so that no read outlives it.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvik_term {

// Posted to the window: a chunk of bytes (lParam: a std::vector<char>* the window deletes;
// wParam: the token the window hands to chunk_written once it has shown the chunk).
inline constexpr UINT kBytesMessage = WM_APP + 1;
// At most this many chunks wait in the window's queue: a source faster than the screen waits
// for the window, rather than filling memory and the queue (Windows refuses a thread's
// 10,000th waiting message, and the chunk would be lost).
inline constexpr LONG kChunksInFlight = 64;
// Posted to the window once the source has ended (lParam: a std::wstring* reason to delete).
inline constexpr UINT kEndedMessage = WM_APP + 2;

// The window has shown a chunk (kBytesMessage's wParam): the source may post another.
void chunk_written(WPARAM token);

class byte_source {
public:
    byte_source();
    virtual ~byte_source();
    byte_source(const byte_source&) = delete;
    byte_source& operator=(const byte_source&) = delete;
    // Starts reading for window; stops when the source ends or stop() is called.
    void start(HWND window);
    // Asks the reader to stop and waits up to within_ms (INFINITE: as long as it takes) for it
    // to end, interrupting a read that waits for input meanwhile. False when the reader is
    // still inside a read the system cannot interrupt (wine reading a Unix pipe): the object
    // must then not be destroyed while the process goes on.
    bool stop(DWORD within_ms);

protected:
    // Reads until the source ends or stopping() is set; returns why it ended.
    virtual std::wstring read_all() = 0;
    // Ends a read of the reader thread reader that waits for input; by default reads end by
    // themselves within a bounded time.
    virtual void interrupt(HANDLE /*reader*/) {}
    bool stopping() const { return stop_.load(); }
    // Posts a chunk to the window once it has fewer than kChunksInFlight waiting; dropped
    // only when the source is being stopped or the window has gone.
    void post(const char* bytes, std::size_t count);
    // Called by the derived destructor first: no read may outlive the derived object.
    void stop_and_join() { stop(INFINITE); }

private:
    static unsigned __stdcall run(void* self);

    HWND window_ = nullptr;
    std::atomic<bool> stop_{false};
    HANDLE reader_ = nullptr;  // the reader thread, which stop() interrupts and waits for
    HANDLE free_chunks_;       // semaphore: chunks that may still be posted
    HANDLE stopped_;           // manual-reset event, set by stop(): ends a wait for a free chunk
};

// A file, or the standard input handle when it is redirected.
class handle_source : public byte_source {
public:
    handle_source(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
    ~handle_source() override;

private:
    std::wstring read_all() override;
    // A read of a pipe waits until its writer writes or closes it: cancelled.
    void interrupt(HANDLE reader) override { CancelSynchronousIo(reader); }
    HANDLE handle_;
    bool owned_;
};

// COM port 1 to 4 at 9600 baud, 8N1, through tarvikhf32 (port id 0). When the port fails
// (its device unplugged) reading ends, the port is released, and a last line on the screen
// says why.
class serial_source : public byte_source {
public:
    // nullptr, with error set, when the port does not open.
    static std::unique_ptr<serial_source> open(int com_port, std::wstring& error);
    ~serial_source() override;

private:
    explicit serial_source(int com_port) : com_port_(com_port) {}
    std::wstring read_all() override;
    std::wstring fail(std::int32_t status);

    int com_port_;
    bool open_ = true;  // written by the reader thread only, read after it has been joined
};

}  // namespace tarvik_term
