#pragma once
// The table of screens, one per window, and the entry point every request goes through.
// The exported library keeps one process-wide instance; tests make as many as they like.

#include <array>
#include <cstdint>
#include <mutex>

#include "screen/core/char_screen.h"
#include "screen/core/platform.h"
#include "screen/core/zeroed_allocator.h"

namespace tarviksc32 {

inline constexpr int screen_slot_count = 10;

// Free exactly when `screen` is null; a free slot holds window 0.
struct screen_slot {
    window_handle window;
    char_screen* screen;
};

// The registry reports itself to its platform as the listener for windows that go away
// (the last registry made over a platform hears of them).
//
// Each screen is used only by its window's thread, but the table of slots is shared by every
// thread that owns a window (a Windows host may run a message loop per thread): it is read
// and changed only under table_lock_, which is never held across a platform call, so a
// request whose paint handler re-enters the library, or a platform that reports a window gone
// from inside a request, cannot deadlock on it.
class screen_registry final : public window_listener {
public:
    explicit screen_registry(platform& host, zeroed_allocator& memory = heap_allocator()) noexcept;
    ~screen_registry();
    screen_registry(const screen_registry&) = delete;
    screen_registry& operator=(const screen_registry&) = delete;

    // tarvikw_char_screen: asks the platform about the window first (a wrong thread or a
    // handle that is no window gets nothing), registers the window if it has no screen yet
    // (and a slot and the memory are free), then carries out the request. Always 0.
    std::int32_t request(std::uint32_t code, window_handle window, std::uintptr_t wparam,
                         std::intptr_t lparam);

    // The window's screen, registering a blank rows x cols one in the lowest free slot when
    // it has none. Null when the window is null, all slots are taken, rows or cols is below
    // 1, or memory runs out (the slot then stays free).
    char_screen* find_or_create_screen(window_handle window, std::int32_t rows, std::int32_t cols) noexcept;
    // Frees a registered window's screen and its slot; does nothing for any other window.
    // While a request for the window is still running (a paint handler that destroys its
    // screen from inside a write), the window loses its screen at once and the memory, which
    // that request still works on, is freed when it returns.
    void release_screen(window_handle window) noexcept;
    // The platform's report of a window that is gone: its screen is released, with no
    // platform call.
    void window_destroyed(window_handle window) noexcept override;

    // Looks without registering: the window's screen or null.
    [[nodiscard]] const char_screen* registered_screen(window_handle window) const noexcept;
    // For tests on one thread: the table as it stands, read without the lock.
    [[nodiscard]] const std::array<screen_slot, screen_slot_count>& screen_table() const noexcept {
        return screen_table_;
    }

private:
    // Requests under way for a slot's screen, and whether it was released meanwhile.
    struct slot_use {
        int requests_running = 0;
        bool released = false;
    };
    class request_scope;

    struct entered_slot {
        int slot = -1;
        char_screen* screen = nullptr;  // null: the window got no screen
    };
    // The slot and screen of the window, registering a new screen when it has none, with one
    // more request counted as running on it (see find_or_create_screen for when it gets none).
    entered_slot enter_slot(window_handle window, std::int32_t rows, std::int32_t cols) noexcept;
    // The registration itself, with table_lock_ held by the caller; the screen's memory is
    // allocated before the lock is taken (and given back here when it is not used).
    int register_screen(window_handle window, char_screen* fresh) noexcept;
    [[nodiscard]] char_screen* allocate_screen(std::int32_t rows, std::int32_t cols) noexcept;
    // Index of the slot registered for the window (and not released), or -1. table_lock_ held.
    [[nodiscard]] int slot_index(window_handle window) const noexcept;
    void free_slot(int slot) noexcept;
    void free_screen(char_screen* screen) noexcept;

    platform& host_;
    zeroed_allocator& memory_;
    std::array<screen_slot, screen_slot_count> screen_table_{};
    std::array<slot_use, screen_slot_count> slot_use_{};
    mutable std::mutex table_lock_;  // guards screen_table_ and slot_use_
};

}  // namespace tarviksc32
