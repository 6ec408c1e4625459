#include "screen/core/screen_registry.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include <tarviksc32.h>

#include "screen/core/requests.h"

namespace tarviksc32 {

// Counts a request as running on a slot's screen for as long as it lasts; a screen released
// meanwhile is freed when the last request on it returns.
class screen_registry::request_scope {
public:
    // slot is the one enter_slot counted this request on.
    request_scope(screen_registry& registry, int slot) noexcept : registry_(registry), slot_(slot) {}
    ~request_scope() {
        const std::lock_guard<std::mutex> guard(registry_.table_lock_);
        slot_use& use = registry_.slot_use_[slot_];
        if (--use.requests_running == 0 && use.released) {
            registry_.free_slot(slot_);
        }
    }
    request_scope(const request_scope&) = delete;
    request_scope& operator=(const request_scope&) = delete;

private:
    screen_registry& registry_;
    int slot_;
};

screen_registry::screen_registry(platform& host, zeroed_allocator& memory) noexcept : host_(host), memory_(memory) {
    host_.set_window_listener(this);
}

// Only memory is given back here, with no platform calls: the windows may be gone already.
screen_registry::~screen_registry() {
    host_.set_window_listener(nullptr);
    for (screen_slot& slot : screen_table_) {
        free_screen(slot.screen);
    }
}

std::int32_t screen_registry::request(std::uint32_t code, window_handle window, std::uintptr_t wparam,
                                      std::intptr_t lparam) {
    // Free slots hold window 0: a null window never gets a screen, and the platform is not asked.
    if (window == nullptr) {
        return 0;
    }
    // Asked on every request, not only the first for a window: the windowing system wants each
    // window's calls from its own thread, and a screen is used without a lock.
    switch (host_.access_to(window)) {
    case window_access::serve:
        break;
    case window_access::gone:
        release_screen(window);
        return 0;
    case window_access::refuse:
    default:
        return 0;
    }
    const entered_slot entered = enter_slot(window, screen_rows, screen_cols);
    if (entered.screen == nullptr) {
        return 0;
    }
    // The screen's memory stays while this request runs, even if it is released meanwhile.
    const request_scope running(*this, entered.slot);
    const request_context context{host_, window, *entered.screen};
    switch (code) {
    case SCR_CREATE:
        set_up_font(context);
        return 0;
    case SCR_SIZE:
        apply_client_size(context, static_cast<std::uintptr_t>(lparam));
        return 0;
    case SCR_DESTROY:
        release_font(context);
        release_screen(window);
        return 0;
    case SCR_WRITE:
        write_bytes(context, reinterpret_cast<const unsigned char*>(lparam), static_cast<std::intptr_t>(wparam));
        break;
    case SCR_PAINT:
        paint(context);
        break;
    case SCR_VSCROLL:
        scroll_vertically(context, wparam, lparam);
        break;
    case SCR_HSCROLL:
        scroll_horizontally(context, wparam, lparam);
        break;
    case SCR_SETFOCUS:
        create_caret(context);
        break;
    case SCR_KILLFOCUS:
        destroy_caret(context);
        break;
    default:
        break;
    }
    // A write's UpdateWindow runs the host's paint handler, which may issue any request for
    // this window, SCR_DESTROY included; so the screen is looked up again.
    char_screen* still_registered = nullptr;
    {
        const std::lock_guard<std::mutex> guard(table_lock_);
        if (const int slot = slot_index(window); slot >= 0) {
            still_registered = screen_table_[slot].screen;
        }
    }
    if (still_registered != nullptr) {
        place_caret({host_, window, *still_registered});
    }
    return 0;
}

char_screen* screen_registry::find_or_create_screen(window_handle window, std::int32_t rows,
                                                    std::int32_t cols) noexcept {
    const entered_slot entered = enter_slot(window, rows, cols);
    if (entered.screen != nullptr) {
        const std::lock_guard<std::mutex> guard(table_lock_);
        --slot_use_[entered.slot].requests_running;  // no request runs: only the registration was wanted
    }
    return entered.screen;
}

screen_registry::entered_slot screen_registry::enter_slot(window_handle window, std::int32_t rows,
                                                          std::int32_t cols) noexcept {
    // Free slots hold window 0, so a null window would "find" a free slot's null screen:
    // it never gets one.
    if (window == nullptr) {
        return {};
    }
    {
        const std::lock_guard<std::mutex> guard(table_lock_);
        if (const int registered = slot_index(window); registered >= 0) {
            ++slot_use_[registered].requests_running;
            return {registered, screen_table_[registered].screen};
        }
        // With every slot taken nothing is allocated (an eleventh window asks on every request).
        if (std::none_of(screen_table_.begin(), screen_table_.end(),
                         [](const screen_slot& slot) { return slot.screen == nullptr; })) {
            return {};
        }
    }
    // Allocated outside the lock; another thread may have taken the free slot meanwhile, so
    // the registration looks again.
    char_screen* fresh = allocate_screen(rows, cols);
    if (fresh == nullptr) {
        return {};
    }
    const std::lock_guard<std::mutex> guard(table_lock_);
    const int slot = register_screen(window, fresh);
    return slot < 0 ? entered_slot{} : entered_slot{slot, screen_table_[slot].screen};
}

int screen_registry::register_screen(window_handle window, char_screen* fresh) noexcept {
    int slot = slot_index(window);
    if (slot < 0) {
        // A released slot whose screen a running request still uses is not free yet.
        for (int i = 0; i < screen_slot_count; ++i) {
            if (screen_table_[i].screen == nullptr) {
                slot = i;
                break;
            }
        }
        if (slot < 0) {
            free_screen(fresh);
            return -1;
        }
        screen_table_[slot] = {window, fresh};
    } else {
        free_screen(fresh);
    }
    ++slot_use_[slot].requests_running;
    return slot;
}

char_screen* screen_registry::allocate_screen(std::int32_t rows, std::int32_t cols) noexcept {
    if (rows < 1 || cols < 1) {
        return nullptr;
    }
    const auto row_count = static_cast<std::size_t>(rows);
    const auto col_count = static_cast<std::size_t>(cols);
    void* record = memory_.allocate(sizeof(char_screen));
    if (record == nullptr) {
        return nullptr;
    }
    void* row_table = memory_.allocate(row_count * sizeof(unsigned char*));
    if (row_table == nullptr) {
        memory_.release(record);
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(memory_.allocate(row_count * col_count));
    if (block == nullptr) {
        memory_.release(row_table);
        memory_.release(record);
        return nullptr;
    }

    std::memset(block, ' ', row_count * col_count);
    auto** row_ptrs = new (row_table) unsigned char*[row_count];
    for (std::size_t k = 0; k < row_count; ++k) {
        row_ptrs[k] = block + k * col_count;
    }
    auto* screen = new (record) char_screen{};
    screen->row_ptrs = row_ptrs;
    screen->rows = rows;
    screen->cols = cols;
    screen->caret_state = CARET_NONE;
    return screen;
}

void screen_registry::release_screen(window_handle window) noexcept {
    const std::lock_guard<std::mutex> guard(table_lock_);
    const int slot = slot_index(window);
    if (slot < 0) {
        return;
    }
    if (slot_use_[slot].requests_running > 0) {
        slot_use_[slot].released = true;
    } else {
        free_slot(slot);
    }
}

void screen_registry::window_destroyed(window_handle window) noexcept { release_screen(window); }

const char_screen* screen_registry::registered_screen(window_handle window) const noexcept {
    const std::lock_guard<std::mutex> guard(table_lock_);
    const int slot = slot_index(window);
    return slot < 0 ? nullptr : screen_table_[slot].screen;
}

int screen_registry::slot_index(window_handle window) const noexcept {
    if (window == nullptr) {
        return -1;
    }
    for (int i = 0; i < screen_slot_count; ++i) {
        if (screen_table_[i].window == window && !slot_use_[i].released) {
            return i;
        }
    }
    return -1;
}

void screen_registry::free_slot(int slot) noexcept {
    free_screen(screen_table_[slot].screen);
    screen_table_[slot] = {};
    slot_use_[slot] = {};
}

// The character block first, then the row table, then the record.
void screen_registry::free_screen(char_screen* screen) noexcept {
    if (screen == nullptr) {
        return;
    }
    memory_.release(screen->row_ptrs[0]);
    memory_.release(screen->row_ptrs);
    memory_.release(screen);
}

}  // namespace tarviksc32
