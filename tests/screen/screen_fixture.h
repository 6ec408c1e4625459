#pragma once
// A registry over a recording platform, with the few steps every screen test repeats.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <tarviksc32.h>

#include "screen/backend/recording/recording_platform.h"
#include "screen/core/screen_registry.h"

namespace tarviksc32::testing {

inline window_handle window(std::uintptr_t number) { return reinterpret_cast<window_handle>(number); }

// SCR_SIZE's lparam: width in the low word, height in the high word.
inline std::intptr_t size_lparam(int width, int height) {
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(width) | static_cast<std::uint32_t>(height) << 16);
}

using transcript = std::vector<std::string>;

class ScreenTest : public ::testing::Test {
protected:
    recording_platform host;
    screen_registry registry{host};
    const window_handle w1 = window(1);

    std::int32_t request(std::uint32_t code, window_handle target, std::uintptr_t wparam = 0,
                         std::intptr_t lparam = 0) {
        return registry.request(code, target, wparam, lparam);
    }

    void write(window_handle target, std::string_view bytes) {
        request(SCR_WRITE, target, bytes.size(), reinterpret_cast<std::intptr_t>(bytes.data()));
    }

    // SCR_CREATE with the recorder's 8 x 16 cell, then SCR_SIZE; the transcript starts afresh.
    void set_up_screen(window_handle target, int width = 640, int height = 400) {
        request(SCR_CREATE, target);
        request(SCR_SIZE, target, 0, size_lparam(width, height));
        host.take_calls();
    }

    // For arranging a state directly; registers the window when needed.
    char_screen& screen(window_handle target) { return *registry.find_or_create_screen(target, 25, 80); }

    std::string row(window_handle target, int index) {
        const char_screen& s = screen(target);
        return {reinterpret_cast<const char*>(s.row_ptrs[index]), static_cast<std::size_t>(s.cols)};
    }

    transcript calls() { return host.take_calls(); }
};

// A row's text as a test writes it: the given start, padded with blanks to 80 columns.
inline std::string padded(std::string_view start) {
    std::string text(start);
    text.resize(80, ' ');
    return text;
}

}  // namespace tarviksc32::testing
