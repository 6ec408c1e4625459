// The library's exported functions, over one process-wide registry and the backend that the
// build links in.

#include <tarviksc32.h>

#include "screen/core/screen_registry.h"
#include "screen/exports/export_wrappers.h"
#include "screen/exports/process_platform.h"

namespace {

// Built on first use around the backend's single platform object; C++ initializes a function-local
// static once even when threads race on the first call.
tarviksc32::screen_registry& process_registry() {
    static tarviksc32::screen_registry registry(tarviksc32::process_platform());
    return registry;
}

}  // namespace

extern "C" {

// Every export funnels into this one call: the registry's result comes back as it is, and any
// exception becomes 0, which is also what a request that did nothing returns.
int32_t TARVIKSC32_CALL tarvikw_char_screen(uint32_t code, TarvikScrWindow window, uintptr_t wparam, intptr_t lparam) {
    // Nothing may cross into a C host, not even from a misbehaving backend.
    try {
        return process_registry().request(code, window, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

// Each wrapper is handed tarvikw_char_screen itself as its entry, so the request it builds passes
// through the same exception guard.
int32_t TARVIKSC32_CALL TarvikScrCreate(TarvikScrWindow window, int32_t first, int32_t second) {
    return tarviksc32::wrappers::create(tarvikw_char_screen, window, first, second);
}

int32_t TARVIKSC32_CALL TarvikScrDestroy(TarvikScrWindow window) {
    return tarviksc32::wrappers::destroy(tarvikw_char_screen, window);
}

int32_t TARVIKSC32_CALL TarvikScrKillFocus(TarvikScrWindow window) {
    return tarviksc32::wrappers::kill_focus(tarvikw_char_screen, window);
}

// Needs a guard of its own because the client-size query on process_platform runs before the entry
// point is reached, outside that guard.
int32_t TARVIKSC32_CALL TarvikScrResize(TarvikScrWindow window) {
    try {
        return tarviksc32::wrappers::resize(tarvikw_char_screen, tarviksc32::process_platform(), window);
    } catch (...) {
        return 0;
    }
}

int32_t TARVIKSC32_CALL TarvikScrPaint(TarvikScrWindow window) {
    return tarviksc32::wrappers::paint(tarvikw_char_screen, window);
}

int32_t TARVIKSC32_CALL TarvikScrSetFocus(TarvikScrWindow window) {
    return tarviksc32::wrappers::set_focus(tarvikw_char_screen, window);
}

// The count is sign-extended into wparam, so a negative count stays negative when it is read back
// as a signed value.
int32_t TARVIKSC32_CALL TarvikScrWrite(TarvikScrWindow window, const void* bytes, int32_t count) {
    return tarviksc32::wrappers::write(tarvikw_char_screen, window, bytes, count);
}

}  // extern "C"
