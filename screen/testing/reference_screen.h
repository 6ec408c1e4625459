/*
 * A 25 x 80 grid and a cursor that write() moves byte by byte. Backspace (8) and DEL (127) blank
 * the cell left of the cursor and do nothing at column 0. CR returns to column 0. LF and a filled
 * last column go to the next row, and on the bottom row the top row is dropped instead.
 */
#pragma once
// The write rules in their plainest form, byte by byte, for tests and the fuzzer to hold
// the real screen against.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarviksc32::testing {

struct reference_screen {
    int rows = 25;
    int cols = 80;
    std::vector<std::string> text = std::vector<std::string>(25, std::string(80, ' '));
    int cur_row = 0;
    int cur_col = 0;

    void write(std::string_view bytes) {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == 8 || byte == 127) {
                if (cur_col > 0) {
                    --cur_col;
                    text[cur_row][cur_col] = ' ';
                }
            } else if (byte == 13) {
                cur_col = 0;
            } else if (byte == 10) {
                advance_line();
            } else {
                text[cur_row][cur_col] = c;
                // The wrap comes right after the 80th character, so the cursor never rests past
                // the last column.
                if (++cur_col == cols) {
                    advance_line();
                }
            }
        }
    }

    void advance_line() {
        cur_col = 0;
        if (cur_row < rows - 1) {
            ++cur_row;
        } else {
            text.erase(text.begin());
            text.emplace_back(cols, ' ');
        }
    }
};

}  // namespace tarviksc32::testing
