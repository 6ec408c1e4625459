#pragma once
// The seven exported wrappers, each one call of the entry point. They take the entry point
// as a parameter so the calls they make can be checked on their own.

#include <cstdint>

#include <tarviksc32.h>

#include "screen/core/platform.h"

namespace tarviksc32::wrappers {

// The two values reach nothing the library reads: first in bits 16-31, second OR-ed below.
inline std::intptr_t create_lparam(std::int32_t first, std::int32_t second) {
    const std::uint32_t combined = (static_cast<std::uint32_t>(first) << 16) | static_cast<std::uint32_t>(second);
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(combined));
}

// The size notification's layout: width in bits 0-15, height in 16-31. Sizes beyond 16 bits
// are held at 65535 rather than wrapped; negative ones read as 0.
inline std::intptr_t size_lparam(client_size size) {
    const auto word = [](std::int32_t pixels) -> std::uint32_t {
        return pixels < 0 ? 0u : pixels > 0xFFFF ? 0xFFFFu : static_cast<std::uint32_t>(pixels);
    };
    return static_cast<std::intptr_t>(word(size.width) | (word(size.height) << 16));
}

template <class Entry>
std::int32_t create(Entry entry, TarvikScrWindow window, std::int32_t first, std::int32_t second) {
    return entry(SCR_CREATE, window, 0, create_lparam(first, second));
}

template <class Entry>
std::int32_t destroy(Entry entry, TarvikScrWindow window) {
    return entry(SCR_DESTROY, window, 0, 0);
}

template <class Entry>
std::int32_t kill_focus(Entry entry, TarvikScrWindow window) {
    return entry(SCR_KILLFOCUS, window, 0, 0);
}

// Reads the window's client size itself, so a host that calls it on every size change
// gets a working screen. A null window is not asked (and gets no screen anyway).
template <class Entry>
std::int32_t resize(Entry entry, platform& host, TarvikScrWindow window) {
    const client_size size = window != nullptr ? host.get_client_size(window) : client_size{};
    return entry(SCR_SIZE, window, 0, size_lparam(size));
}

template <class Entry>
std::int32_t paint(Entry entry, TarvikScrWindow window) {
    return entry(SCR_PAINT, window, 0, 0);
}

template <class Entry>
std::int32_t set_focus(Entry entry, TarvikScrWindow window) {
    return entry(SCR_SETFOCUS, window, 0, 0);
}

// wparam carries the count as a signed value, lparam the pointer.
template <class Entry>
std::int32_t write(Entry entry, TarvikScrWindow window, const void* bytes, std::int32_t count) {
    return entry(SCR_WRITE, window, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(count)),
                 reinterpret_cast<std::intptr_t>(bytes));
}

}  // namespace tarviksc32::wrappers
