#pragma once
// The table of screens, one per window, and the entry point every request goes through.
// The exported library keeps one process-wide instance; tests make as many as they like.

#include <array>
#include <cstdint>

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

    // Index of the slot registered for the window (and not released), or -1.
    [[nodiscard]] int slot_index(window_handle window) const noexcept;
    void free_slot(int slot) noexcept;
    void free_screen(char_screen* screen) noexcept;

    platform& host_;
    zeroed_allocator& memory_;
    std::array<screen_slot, screen_slot_count> screen_table_{};
    std::array<slot_use, screen_slot_count> slot_use_{};
};

}  // namespace tarviksc32
