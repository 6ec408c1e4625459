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

// The cursor lives in locals for the length of the write: every store into the character
// block may alias the record's fields, so the compiler would reload them after each copy.
class screen_writer {
public:
    explicit screen_writer(request_context request)
        : request_(request),
          screen_(request.screen),
          block_(request.screen.row_ptrs[0]),
          rows_(request.screen.rows),
          cols_(request.screen.cols),
          row_(request.screen.cur_row),
          col_(request.screen.cur_col) {}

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
                col_ = 0;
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
        screen_.cur_row = row_;
        screen_.cur_col = col_;
        const std::int32_t line_height = screen_.line_height;
        if (scrolled_lines_ > 0) {
            pending_change_ = false;
            request_.host.scroll_window(request_.window, 0, cells_to_pixels(-scrolled_lines_, line_height));
            // The view lines of the last scrolled_lines_ + 1 buffer rows, or from the top.
            const std::int64_t first_line =
                std::max<std::int64_t>(std::int64_t{row_} - screen_.vscroll_pos - scrolled_lines_, 0);
            request_.host.invalidate_rect(request_.window,
                                          line_band(screen_, first_line, scrolled_lines_ + 1));
        }
        invalidate_cursor_row_if_changed();
        request_.host.update_window(request_.window);
    }

private:
    unsigned char* cell(std::int32_t row, std::int32_t col) const {
        return block_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }

    // Copies the stored bytes up to the next control byte or the row's end; returns how
    // many it took (at least one).
    std::size_t store_run(const unsigned char* bytes, const unsigned char* end) {
        const auto room = static_cast<std::size_t>(cols_ - col_);
        const std::size_t run = stored_run_length(bytes, std::min(room, static_cast<std::size_t>(end - bytes)));
        std::memcpy(cell(row_, col_), bytes, run);
        col_ += static_cast<std::int32_t>(run);
        pending_change_ = true;
        if (col_ == cols_) {
            advance_line();
        }
        return run;
    }

    void erase_left() {
        if (col_ > 0) {
            --col_;
            *cell(row_, col_) = ' ';
            pending_change_ = true;
        }
    }

    void advance_line() {
        col_ = 0;
        if (row_ < rows_ - 1) {
            invalidate_cursor_row_if_changed();
            ++row_;
        } else {
            scroll_buffer();
            ++scrolled_lines_;
        }
    }

    // A finished row is invalidated once, and only while it is in the view or below it.
    void invalidate_cursor_row_if_changed() {
        if (pending_change_ && row_ >= screen_.vscroll_pos) {
            request_.host.invalidate_rect(
                request_.window, line_band(screen_, row_ - screen_.vscroll_pos, 1));
            pending_change_ = false;
        }
    }

    // Rows 1.. move up one row inside the block (overlapping); the last row becomes blank.
    void scroll_buffer() {
        const auto cols = static_cast<std::size_t>(cols_);
        const auto moved = static_cast<std::size_t>(rows_ - 1) * cols;
        std::memmove(block_, block_ + cols, moved);
        std::memset(block_ + moved, ' ', cols);
    }

    request_context request_;
    char_screen& screen_;
    unsigned char* const block_;  // row k starts at k x cols
    const std::int32_t rows_;
    const std::int32_t cols_;
    std::int32_t row_;
    std::int32_t col_;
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
