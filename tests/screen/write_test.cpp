// SCR_WRITE: what lands in the buffer, where the cursor ends, and which platform calls get
// the change drawn. Cell 8 x 16, client 640 x 400 (the whole screen) unless a test says so.

#include <string>

#include "screen/core/byte_runs.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// 24 numbered lines: the cursor ends at row 24, column 0, nothing scrolled.
std::string fill_24_lines() {
    std::string out;
    for (int k = 0; k < 24; ++k) {
        out += "row " + std::to_string(k) + "\r\n";
    }
    return out;
}

// Only the calls made for bytes are compared, and the cursor and listed rows are checked after
// them.
struct write_case {
    const char* name;
    std::string before;  // written first, transcript dropped
    std::string bytes;
    transcript expected;
    int cur_row, cur_col;
    std::vector<std::pair<int, std::string>> rows;  // row, its text without trailing blanks
};

void PrintTo(const write_case& c, std::ostream* out) { *out << c.name; }

class WriteCase : public ScreenTest, public ::testing::WithParamInterface<write_case> {};

// Each case starts on a 640 x 400 client, where all 25 rows and 80 columns show and nothing is
// scrolled, so view lines equal buffer rows.
TEST_P(WriteCase, StoresMovesAndInvalidates) {
    const write_case& c = GetParam();
    set_up_screen(w1);
    write(w1, c.before);
    host.take_calls();

    write(w1, c.bytes);

    EXPECT_EQ(calls(), c.expected);
    EXPECT_EQ(screen(w1).cur_row, c.cur_row);
    EXPECT_EQ(screen(w1).cur_col, c.cur_col);
    for (const auto& [index, text] : c.rows) {
        EXPECT_EQ(row(w1, index), padded(text)) << "row " << index;
    }
}

// A row rectangle spans x 0 to 648 and covers one 16-pixel line at the row's view line; row0 and
// row1 are buffer rows 0 and 1 in an unscrolled view.
const std::string row0 = "invalidate_rect(w1, [0 0 648 16])";
const std::string row1 = "invalidate_rect(w1, [0 16 648 32])";
// Every write ends with update_window after its invalidations, even one that changed nothing.
const std::string update = "update_window(w1)";

// Storing a byte in column 79 wraps at once, so 80 bytes leave the cursor at row 1, and a
// following CR LF goes on to row 2, leaving row 1 empty. A row is invalidated only if a byte was
// stored or blanked in it, so a bare line feed, or a backspace at column 0, gives just the update
// and the caret. Backspace and 0x7f blank the cell left of the cursor within its own row. Other
// control and high bytes are stored as they are and advance the cursor.
INSTANTIATE_TEST_SUITE_P(
    Rules, WriteCase,
    ::testing::Values(
        write_case{"PlainText", "", "hello", {row0, update, "set_caret_pos(w1, 40, 0)"}, 0, 5, {{0, "hello"}}},
        write_case{"StoredByteInColumn79WrapsAtOnce",
                   "",
                   std::string(80, 'a'),
                   {row0, update, "set_caret_pos(w1, 0, 16)"},
                   1,
                   0,
                   {{0, std::string(80, 'a')}, {1, ""}}},
        write_case{"EightyBytesThenCrLfLeaveAnEmptyRow",
                   "",
                   std::string(80, 'a') + "\r\nb",
                   {row0, "invalidate_rect(w1, [0 32 648 48])", update, "set_caret_pos(w1, 8, 32)"},
                   2,
                   1,
                   {{1, ""}, {2, "b"}}},
        write_case{"CarriageReturnOverwritesColumn0", "", "abc\rX", {row0, update, "set_caret_pos(w1, 8, 0)"}, 0, 1,
                   {{0, "Xbc"}}},
        write_case{"LineFeedOnAnUnchangedRowInvalidatesNothing", "", "\n", {update, "set_caret_pos(w1, 0, 16)"}, 1,
                   0, {}},
        write_case{"LineFeedInvalidatesTheFinishedRow",
                   "",
                   "ab\ncd",
                   {row0, row1, update, "set_caret_pos(w1, 16, 16)"},
                   1,
                   2,
                   {{0, "ab"}, {1, "cd"}}},
        write_case{"BackspaceAtColumn0DoesNothing", "", "\b", {update, "set_caret_pos(w1, 0, 0)"}, 0, 0, {}},
        write_case{"BackspaceBlanksTheCellToTheLeft", "abc", "\b", {row0, update, "set_caret_pos(w1, 16, 0)"}, 0, 2,
                   {{0, "ab"}}},
        write_case{"DeleteActsAsBackspace", "abc", "\x7f", {row0, update, "set_caret_pos(w1, 16, 0)"}, 0, 2,
                   {{0, "ab"}}},
        write_case{"BackspaceSpaceBackspace", "abc", "\b \b", {row0, update, "set_caret_pos(w1, 16, 0)"}, 0, 2,
                   {{0, "ab"}}},
        write_case{"BackspaceDoesNotReachThePreviousRow", "ab\n", "\b\x7f", {update, "set_caret_pos(w1, 0, 16)"},
                   1, 0, {{0, "ab"}}},
        write_case{"OtherControlAndHighBytesAreStored",
                   "",
                   std::string("\t\a\0\x1b\x80\xff", 6),
                   {row0, update, "set_caret_pos(w1, 48, 0)"},
                   0,
                   6,
                   {{0, std::string("\t\a\0\x1b\x80\xff", 6)}}},
        write_case{"ZeroBytes", "abc", "", {update, "set_caret_pos(w1, 24, 0)"}, 0, 3, {{0, "abc"}}},
        write_case{"StoredByteInColumn79OfRow24ScrollsTheBuffer",
                   fill_24_lines() + std::string(79, 'z'),
                   "Z",
                   {"scroll_window(w1, 0, -16)", "invalidate_rect(w1, [0 368 648 400])", update,
                    "set_caret_pos(w1, 0, 384)"},
                   24,
                   0,
                   {{0, "row 1"}, {22, "row 23"}, {23, std::string(79, 'z') + "Z"}, {24, ""}}},
        write_case{"ThirtyLineFeedsScrollOnceBySixLines",
                   "",
                   std::string(30, '\n'),
                   {"scroll_window(w1, 0, -96)", "invalidate_rect(w1, [0 288 648 400])", update,
                    "set_caret_pos(w1, 0, 384)"},
                   24,
                   0,
                   {}},
        write_case{"TextAfterTheBufferScrolledIsCoveredByTheBand",
                   fill_24_lines(),
                   "last\nnew",
                   {"scroll_window(w1, 0, -16)", "invalidate_rect(w1, [0 368 648 400])", update,
                    "set_caret_pos(w1, 24, 384)"},
                   24,
                   3,
                   {{22, "row 23"}, {23, "last"}, {24, "new"}}}),
    [](const ::testing::TestParamInfo<write_case>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, ThirtyLinesOfTextMoveTheBufferAndInvalidateEachRowOnce) {
    set_up_screen(w1);

    write(w1, repeated("line\r\n", 30));

    transcript expected;
    for (int k = 0; k < 24; ++k) {
        expected.push_back("invalidate_rect(w1, [0 " + std::to_string(16 * k) + " 648 " + std::to_string(16 * k + 16) +
                           "])");
    }
    expected.insert(expected.end(), {"scroll_window(w1, 0, -96)", "invalidate_rect(w1, [0 288 648 400])", update,
                                     "set_caret_pos(w1, 0, 384)"});
    EXPECT_EQ(calls(), expected);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(row(w1, k), padded("line")) << k;
    }
    EXPECT_EQ(row(w1, 24), padded(""));
}

// A count of -5 passed as an unsigned wparam stores nothing, and so does a null byte pointer, yet
// each request still ends with update_window and the caret placement.
TEST_F(ScreenTest, NegativeCountOrNullBytesStoreNothing) {
    set_up_screen(w1);
    const char text[] = "abc";

    request(SCR_WRITE, w1, static_cast<std::uintptr_t>(std::intptr_t{-5}), reinterpret_cast<std::intptr_t>(text));
    request(SCR_WRITE, w1, 3, 0);

    EXPECT_EQ(calls(), (transcript{update, "set_caret_pos(w1, 0, 0)", update, "set_caret_pos(w1, 0, 0)"}));
    EXPECT_EQ(row(w1, 0), padded(""));
}

// With the view scrolled down, the client area shows 12 lines from buffer row 13.
class ScrolledViewWrite : public ScreenTest {
protected:
    // A 640 x 192 client shows 12 lines, so vscroll_max is 25 - 12 = 13, and the bottom code puts
    // vscroll_pos at 13.
    void SetUp() override {
        set_up_screen(w1, 640, 192);
        request(SCR_VSCROLL, w1, 7);  // bottom: vscroll_pos 13
        host.take_calls();
    }
};

TEST_F(ScrolledViewWrite, RowsAboveTheViewAreNotInvalidatedAndTheViewStays) {
    write(w1, "ab\ncd");

    EXPECT_EQ(calls(), transcript{update});  // cursor above the view: no caret placement shows
    EXPECT_EQ(screen(w1).vscroll_pos, 13);
    EXPECT_EQ(row(w1, 1), padded("cd"));
}

TEST_F(ScrolledViewWrite, RowsInTheViewAreInvalidatedAtTheirViewLine) {
    write(w1, fill_24_lines());
    host.take_calls();

    // The caret follows one column in, at x 8, on the same view line.
    write(w1, "x");

    // Buffer row 24 is view line 11, the last one in the client area.
    EXPECT_EQ(calls(), (transcript{"invalidate_rect(w1, [0 176 648 192])", update, "set_caret_pos(w1, 8, 176)"}));
}

// Rectangles are not clipped to the client area: with a client 192 high and nothing scrolled, row
// 24 still gets its rectangle at 384, and the caret is placed there.
TEST_F(ScreenTest, RowsBelowTheClientAreaStillGetTheirRectangles) {
    set_up_screen(w1, 640, 192);
    write(w1, fill_24_lines());
    host.take_calls();

    write(w1, "x");

    EXPECT_EQ(calls(), (transcript{"invalidate_rect(w1, [0 384 648 400])", update, "set_caret_pos(w1, 8, 384)"}));
}

TEST_F(ScrolledViewWrite, BandStartsAtTheTopWhenMoreLinesScrolledThanShown) {
    write(w1, fill_24_lines());
    host.take_calls();

    write(w1, std::string(20, '\n'));

    // t = 24 - 13 - 20 < 0, so 21 lines from view line 0.
    EXPECT_EQ(calls(), (transcript{"scroll_window(w1, 0, -320)", "invalidate_rect(w1, [0 0 648 336])", update,
                                   "set_caret_pos(w1, 0, 176)"}));
}

TEST_F(ScreenTest, BeforeSizeEveryRowRectangleIsEmpty) {
    request(SCR_CREATE, w1);
    host.take_calls();

    write(w1, "a\n" + std::string(25, '\n'));

    EXPECT_EQ(calls(), (transcript{"invalidate_rect(w1, [0 0 0 16])", "scroll_window(w1, 0, -32)",
                                   "invalidate_rect(w1, [0 352 0 400])", update, "set_caret_pos(w1, 0, 384)"}));
}

// The scan behind the copying of runs agrees with the byte-by-byte rule at every place in
// its 16-byte blocks, 8-byte words and tail, for every byte value.
TEST(StoredRunLength, StopsAtTheFirstByteThatIsNotStored) {
    // Each of the 256 byte values is placed at each of positions 0 to 39 in a run of 'x'. If the
    // byte is stored, all 40 bytes count; otherwise the run ends at it.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(40, 'x');
            text[at] = static_cast<char>(byte);
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
            const std::size_t expected = is_stored_byte(byte) ? text.size() : at;
            EXPECT_EQ(stored_run_length(bytes, text.size()), expected) << value << " at " << at;
            // Passing only the bytes before the placed one must count all of them, so every length
            // from 0 to 39 is checked on 'x' alone.
            EXPECT_EQ(stored_run_length(bytes, at), at);
        }
    }
}

}  // namespace
}  // namespace tarviksc32::testing
