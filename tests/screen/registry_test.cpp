// The table of 10 screens: registration on any request, the lowest free slot, the eleventh
// window, destroy and re-register, failed allocations.

#include <algorithm>
#include <cstring>

#include "failing_allocator.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

class RegistryTest : public ScreenTest {
protected:
    // Registers windows first through last inclusive, then drops the platform calls they made so
    // later transcripts hold only the test's own requests.
    void register_windows(std::uintptr_t first, std::uintptr_t last) {
        for (std::uintptr_t n = first; n <= last; ++n) {
            request(SCR_CREATE, window(n));
        }
        host.take_calls();
    }

    // Linear search over every slot, -1 when no slot holds target; with nullptr it finds the
    // lowest free slot, since a freed slot is expected to hold a null window.
    int slot_of(window_handle target) {
        const auto& table = registry.screen_table();
        for (int i = 0; i < screen_slot_count; ++i) {
            if (table[i].window == target) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(RegistryTest, FirstRequestGivesABlankScreen) {
    // A code no handler knows still registers w1: any request registers its window.
    request(SCR_PAINT + 100, w1);

    const char_screen* s = registry.registered_screen(w1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rows, 25);
    EXPECT_EQ(s->cols, 80);
    EXPECT_EQ(s->caret_state, CARET_NONE);
    // Every cursor, scroll and metric field starts at zero, before any SCR_SIZE has given the
    // window a size.
    for (const std::int32_t field : {s->cur_row, s->cur_col, s->vscroll_max, s->hscroll_max, s->vscroll_pos,
                                     s->hscroll_pos, s->vscroll_inc, s->hscroll_inc, s->line_height, s->char_width,
                                     s->client_width, s->client_height}) {
        EXPECT_EQ(field, 0);
    }
    EXPECT_EQ(s->font, nullptr);
    EXPECT_EQ(s->old_font, nullptr);
    // One contiguous block of blanks, row k at k x 80.
    for (int k = 0; k < 25; ++k) {
        // For example row 2 must start 160 bytes after row 0.
        EXPECT_EQ(s->row_ptrs[k], s->row_ptrs[0] + k * 80);
    }
    // All 25 x 80 = 2000 bytes of the block are blanks.
    EXPECT_TRUE(std::all_of(s->row_ptrs[0], s->row_ptrs[0] + 25 * 80, [](unsigned char c) { return c == ' '; }));
}

struct code_case {
    std::uint32_t code;
    bool stays_registered;
};

void PrintTo(const code_case& c, std::ostream* out) { *out << "code " << c.code; }

class AnyCodeRegisters : public RegistryTest, public ::testing::WithParamInterface<code_case> {};

TEST_P(AnyCodeRegisters, AndOnlyDestroyLeavesNothingBehind) {
    EXPECT_EQ(request(GetParam().code, w1, 0, 0), 0);
    EXPECT_EQ(registry.registered_screen(w1) != nullptr, GetParam().stays_registered);
    if (!GetParam().stays_registered) {
        EXPECT_EQ(slot_of(w1), -1);
        // w1 held slot 0, so the lowest free slot is 0 again.
        EXPECT_EQ(slot_of(nullptr), 0);  // the slot is free again
    }
}

// 9 and 0xFFFFFFFF stand for codes outside the named ones; only SCR_DESTROY unregisters.
INSTANTIATE_TEST_SUITE_P(Codes, AnyCodeRegisters,
                         ::testing::Values(code_case{SCR_CREATE, true}, code_case{SCR_SIZE, true},
                                           code_case{SCR_WRITE, true}, code_case{SCR_PAINT, true},
                                           code_case{SCR_VSCROLL, true}, code_case{SCR_HSCROLL, true},
                                           code_case{SCR_SETFOCUS, true}, code_case{SCR_KILLFOCUS, true},
                                           code_case{SCR_DESTROY, false}, code_case{9, true},
                                           code_case{0xFFFFFFFFu, true}));

TEST_F(RegistryTest, CodesAboveDestroyOnlyPlaceTheCaret) {
    set_up_screen(w1);
    request(SCR_SETFOCUS, w1);
    write(w1, "abc");
    host.take_calls();
    // Whatever wParam and lParam they carry (123 and 456 here), each such code makes exactly one
    // set_caret_pos call, the same every time, and leaves the text as it was.
    for (const std::uint32_t code : {9u, 10u, 0x8000u, 0xFFFFFFFFu}) {
        request(code, w1, 123, 456);
        EXPECT_EQ(calls(), transcript{"set_caret_pos(w1, 24, 0)"}) << code;
    }
    EXPECT_EQ(row(w1, 0), padded("abc"));
}

// Windows 1 to 4 sit in slots 0 to 3; destroying 3 and 1 frees slots 2 and 0, so 5 takes 0, 6
// takes 2 and 7 the next unused slot, 4.
TEST_F(RegistryTest, WindowsTakeTheLowestFreeSlot) {
    register_windows(1, 4);
    request(SCR_DESTROY, window(3));
    request(SCR_DESTROY, window(1));

    request(SCR_CREATE, window(5));
    request(SCR_CREATE, window(6));
    request(SCR_CREATE, window(7));

    EXPECT_EQ(slot_of(window(5)), 0);
    EXPECT_EQ(slot_of(window(2)), 1);
    EXPECT_EQ(slot_of(window(6)), 2);
    EXPECT_EQ(slot_of(window(4)), 3);
    EXPECT_EQ(slot_of(window(7)), 4);
}

TEST_F(RegistryTest, EleventhWindowGetsNothingUntilASlotFrees) {
    register_windows(1, 10);
    const window_handle eleventh = window(11);

    // With all ten slots held, no code from 0 to 10 gives window 11 a screen or makes any platform
    // call, and the ten registered windows keep their slots.
    for (std::uint32_t code = 0; code <= 10; ++code) {
        EXPECT_EQ(request(code, eleventh, 5, size_lparam(640, 400)), 0);
        EXPECT_EQ(calls(), transcript{}) << "code " << code;
    }
    EXPECT_EQ(registry.registered_screen(eleventh), nullptr);
    for (std::uintptr_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(slot_of(window(n)), static_cast<int>(n - 1));
    }

    request(SCR_DESTROY, window(4));
    request(SCR_PAINT, eleventh);
    // Window 4's slot 3 freed, so window 11's next request takes it.
    EXPECT_EQ(slot_of(eleventh), 3);
}

TEST_F(RegistryTest, DestroyReleasesTheFontAndTheScreenButNotTheCaret) {
    set_up_screen(w1);
    request(SCR_SETFOCUS, w1);
    write(w1, "text\r\nmore");
    host.take_calls();

    request(SCR_DESTROY, w1);

    // Deleting the font is the only platform call: the caret is left as it was and stays shown.
    EXPECT_EQ(calls(), transcript{"delete_object(fixed_font)"});
    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    EXPECT_TRUE(host.caret(w1).shown);
}

TEST_F(RegistryTest, AfterDestroyTheSameWindowStartsBlank) {
    set_up_screen(w1);
    request(SCR_SETFOCUS, w1);
    write(w1, "text\r\nmore");
    request(SCR_DESTROY, w1);
    host.take_calls();

    // Any request re-registers the window, and it gets a fresh blank screen with nothing left from
    // before the destroy.
    request(SCR_PAINT, w1);

    const char_screen& s = screen(w1);
    EXPECT_EQ(s.cur_row, 0);
    EXPECT_EQ(s.cur_col, 0);
    EXPECT_EQ(s.caret_state, CARET_NONE);
    EXPECT_EQ(s.font, nullptr);
    EXPECT_EQ(row(w1, 0), padded(""));
    EXPECT_EQ(row(w1, 1), padded(""));
}

TEST_F(RegistryTest, DestroyOfAWindowWithoutScreen) {
    request(SCR_DESTROY, w1);
    EXPECT_EQ(calls(), transcript{});
    EXPECT_EQ(slot_of(nullptr), 0);

    register_windows(1, 10);
    request(SCR_DESTROY, window(11));
    EXPECT_EQ(calls(), transcript{});
    // A full table stays full: destroying an unregistered window frees nothing, so no free slot is
    // found.
    EXPECT_EQ(slot_of(nullptr), -1);
}

// No code, SCR_CREATE included, registers a null window or makes a platform call for it.
TEST_F(RegistryTest, NullWindowIsNeverRegistered) {
    for (std::uint32_t code = 0; code <= 10; ++code) {
        request(code, nullptr, 1, size_lparam(640, 400));
    }
    EXPECT_EQ(calls(), transcript{});
    for (const screen_slot& slot : registry.screen_table()) {
        EXPECT_EQ(slot.screen, nullptr);
    }
}

// No registry here, so each test builds its own after choosing which allocation fails.
class AllocationFailure : public ::testing::TestWithParam<int> {
protected:
    recording_platform host;
    failing_allocator memory;
};

// The parameter is fail_at, the ordinal of the allocation to fail: 1, 2 or 3, matching the record,
// row table and block named by the instantiation.
TEST_P(AllocationFailure, LeavesTheSlotFreeAndTheNextRequestRetries) {
    screen_registry registry(host, memory);
    const window_handle w1 = window(1);
    memory.fail_at = GetParam();

    EXPECT_EQ(registry.request(SCR_CREATE, w1, 0, 0), 0);
    EXPECT_EQ(host.take_calls(), transcript{});
    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    // Allocations that succeeded before the failure are released within the same request.
    EXPECT_TRUE(memory.held.empty()) << "what this request allocated is given back";
    EXPECT_EQ(registry.screen_table()[0].screen, nullptr);

    registry.request(SCR_CREATE, w1, 0, 0);
    ASSERT_NE(registry.registered_screen(w1), nullptr);
    EXPECT_EQ(registry.screen_table()[0].window, w1);
    // The retry holds exactly three allocations again.
    EXPECT_EQ(memory.held.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(RecordRowTableBlock, AllocationFailure, ::testing::Values(1, 2, 3));

TEST(RegistryRelease, FreesBlockThenRowTableThenRecord) {
    recording_platform host;
    failing_allocator memory;
    screen_registry registry(host, memory);
    registry.request(SCR_CREATE, window(1), 0, 0);
    const char_screen* s = registry.registered_screen(window(1));
    ASSERT_NE(s, nullptr);
    // The block's address is row_ptrs[0] and the row table's is row_ptrs itself; release must go
    // block, row table, record, the reverse of the order the instantiation above names for
    // allocation.
    const std::vector<void*> expected{s->row_ptrs[0], s->row_ptrs, const_cast<char_screen*>(s)};

    registry.request(SCR_DESTROY, window(1), 0, 0);

    EXPECT_EQ(memory.released, expected);
    EXPECT_TRUE(memory.held.empty());
}

}  // namespace
}  // namespace tarviksc32::testing
