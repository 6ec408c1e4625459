// SCR_WRITE: bytes into the buffer at the cursor, with wrap and buffer scroll, and the
// invalidations that get the changes drawn by one paint.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "screen/core/byte_runs.h"
#include "screen/core/pixel_math.h"
#include "screen/core/requests.h"

namespace tarviksc32 {
namespace {

class screen_writer {
public:
    explicit screen_writer(request_context request) : request_(request), screen_(request.screen) {}

    void write(const unsigned char* bytes, const unsigned char* end) {
        while (bytes < end) {
            const unsigned char byte = *bytes;
            if (is_stored_byte(byte)) {
                bytes += store_run(bytes, end);
                continue;
            }
            ++bytes;
            switch (byte) {
            case byte_carriage_return:
                screen_.cur_col = 0;
                break;
            case byte_line_feed:
                advance_line();
                break;
            default:  // backspace, delete
                erase_left();
                break;
            }
        }
    }

    // After the last byte: one window scroll and one band for all buffer scrolls, then
    // the cursor row, then the one paint.
    void finish() {
        const std::int32_t line_height = screen_.line_height;
        if (scrolled_lines_ > 0) {
            pending_change_ = false;
            request_.host.scroll_window(request_.window, 0, cells_to_pixels(-scrolled_lines_, line_height));
            // The view lines of the last scrolled_lines_ + 1 buffer rows, or from the top.
            const std::int64_t first_line =
                std::max<std::int64_t>(std::int64_t{screen_.cur_row} - screen_.vscroll_pos - scrolled_lines_, 0);
            request_.host.invalidate_rect(request_.window,
                                          line_band(first_line, scrolled_lines_ + 1, line_height, screen_.client_width));
        }
        invalidate_cursor_row_if_changed();
        request_.host.update_window(request_.window);
    }

private:
    // Copies the stored bytes up to the next control byte or the row's end; returns how
    // many it took (at least one).
    std::size_t store_run(const unsigned char* bytes, const unsigned char* end) {
        const auto room = static_cast<std::size_t>(screen_.cols - screen_.cur_col);
        const std::size_t run = stored_run_length(bytes, std::min(room, static_cast<std::size_t>(end - bytes)));
        std::memcpy(screen_.row_ptrs[screen_.cur_row] + screen_.cur_col, bytes, run);
        screen_.cur_col += static_cast<std::int32_t>(run);
        pending_change_ = true;
        if (screen_.cur_col == screen_.cols) {
            advance_line();
        }
        return run;
    }

    void erase_left() {
        if (screen_.cur_col > 0) {
            --screen_.cur_col;
            screen_.row_ptrs[screen_.cur_row][screen_.cur_col] = ' ';
            pending_change_ = true;
        }
    }

    void advance_line() {
        screen_.cur_col = 0;
        if (screen_.cur_row < screen_.rows - 1) {
            invalidate_cursor_row_if_changed();
            ++screen_.cur_row;
        } else {
            scroll_buffer();
            ++scrolled_lines_;
        }
    }

    // A finished row is invalidated once, and only while it is in the view or below it.
    void invalidate_cursor_row_if_changed() {
        if (pending_change_ && screen_.cur_row >= screen_.vscroll_pos) {
            request_.host.invalidate_rect(
                request_.window,
                line_band(screen_.cur_row - screen_.vscroll_pos, 1, screen_.line_height, screen_.client_width));
            pending_change_ = false;
        }
    }

    // Rows 1.. move up one row inside the block (overlapping); the last row becomes blank.
    void scroll_buffer() {
        unsigned char* block = screen_.row_ptrs[0];
        const auto cols = static_cast<std::size_t>(screen_.cols);
        const auto moved = static_cast<std::size_t>(screen_.rows - 1) * cols;
        std::memmove(block, block + cols, moved);
        std::memset(block + moved, ' ', cols);
    }

    request_context request_;
    char_screen& screen_;
    bool pending_change_ = false;  // a cell changed that no invalidation has covered yet
    std::int64_t scrolled_lines_ = 0;
};

}  // namespace

void write_bytes(request_context request, const unsigned char* bytes, std::intptr_t count) {
    screen_writer writer(request);
    if (bytes != nullptr && count > 0) {
        writer.write(bytes, bytes + count);
    }
    writer.finish();
}

}  // namespace tarviksc32
