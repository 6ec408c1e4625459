/*
 * Tests that drive the record editor of the main form through the fixture's ShowId, Type, TypeOver
 * and User helpers, then check both the controls and the shared transmitter table they write to.
 * Showing a record fills an empty capcode and an unset rate from the ID below, trims the pager
 * text and stores the trimmed text back. Typed edits are stored at once into the record named by
 * the ID box. When that box holds no valid ID, each edit raises an error box and leaves the table
 * unchanged. Enter in the capcode box and the text box moves the focus or steps to the next
 * record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1_fixture.h"

namespace telvora::testing {
namespace {

using vcl::testing::ShownBox;

// Builds the error box the form is expected to show: the given text, the caption "Telvora 2" and
// the error icon, in the form that boxes.shown records.
ShownBox ErrorBox(const std::string& text) { return {text, "Telvora 2", vcl::MsgIcon::Error}; }

// A copy of every column, to show that something left the table alone.
struct TableSnapshot {
    // Copies the rate and disabled arrays and turns each capcode and pager text view into an owned
    // std::string, so the snapshot stays the same when the table is edited later.
    explicit TableSnapshot(const TransmitterTable& table) : rate(table.RateCode), disabled(table.DisabledFlag) {
        for (int id = 0; id < kTransmitterCount; ++id) {
            capcode.emplace_back(table.Capcode[id].view());
            pagerText.emplace_back(table.PagerText[id].view());
        }
    }
    // The defaulted comparison checks all four members, so one changed capcode, text, rate or flag
    // in any record makes two snapshots unequal.
    bool operator==(const TableSnapshot&) const = default;
    std::array<std::int32_t, kTransmitterCount> rate;
    std::array<std::int32_t, kTransmitterCount> disabled;
    std::vector<std::string> capcode;
    std::vector<std::string> pagerText;
};

// --- Defaults from the ID below -------------------------------------------------------

struct DefaultsCase {
    // The "Below" fields are written to record id - 1 and the plain fields to record id. The
    // "shown" fields and selectedIndex are what showing id must produce, with index 0, 1 and 2
    // standing for slow, medium and fast.
    const char* name;
    int id;
    std::string capcodeBelow, capcode;
    std::int32_t rateBelow, rate;
    std::string shownCapcode;
    std::int32_t shownRate;
    int selectedIndex;
};

class DefaultsTest : public Form1Test, public ::testing::WithParamInterface<DefaultsCase> {};

// Example from Id2TakesCapcodeAndRate: ID 1 holds "1234567" and medium, and ID 2 is empty with no
// rate set. Showing ID 2 copies both values into ID 2, and the rate group selects index 1.
TEST_P(DefaultsTest, ShowingARecordFillsEmptyCapcodeAndUnsetRateFromTheIdBelow) {
    const DefaultsCase& c = GetParam();
    // The case's values are written while a different record is on screen, so that ShowId(c.id) is
    // a real change of record.
    ShowId(100);  // another record on screen first
    form->Table.Capcode[c.id - 1].assign(c.capcodeBelow);
    form->Table.RateCode[c.id - 1] = c.rateBelow;
    form->Table.Capcode[c.id].assign(c.capcode);
    form->Table.RateCode[c.id] = c.rate;

    ShowId(c.id);

    EXPECT_EQ(Capcode(c.id), c.shownCapcode);
    EXPECT_EQ(form->Captxt->Text(), c.shownCapcode);
    EXPECT_EQ(form->Table.RateCode[c.id], c.shownRate);
    EXPECT_EQ(form->Rategrp->ItemIndex(), c.selectedIndex);
    // The ID below gives, it does not change.
    EXPECT_EQ(Capcode(c.id - 1), c.capcodeBelow);
    EXPECT_EQ(form->Table.RateCode[c.id - 1], c.rateBelow);
    EXPECT_TRUE(boxes.shown.empty());
}

// CapcodeOnlyWhenRateSet and RateOnlyWhenCapcodeSet show that each value is filled on its own,
// only when it is the one missing. Id1TakesNothingFromId0 and UnsetBelowGivesSlow both end with
// slow at index 0.
INSTANTIATE_TEST_SUITE_P(
    Records, DefaultsTest,
    ::testing::Values(
        DefaultsCase{"Id1TakesNothingFromId0", 1, "1234567", "", kRateFast, kRateNotSet, "", kRateSlow, 0},
        DefaultsCase{"Id2TakesCapcodeAndRate", 2, "1234567", "", kRateMedium, kRateNotSet, "1234567", kRateMedium, 1},
        DefaultsCase{"OwnCapcodeAndRateKept", 9, "1111111", "2222222", kRateFast, kRateMedium, "2222222",
                     kRateMedium, 1},
        DefaultsCase{"CapcodeOnlyWhenRateSet", 9, "1111111", "", kRateMedium, kRateFast, "1111111", kRateFast, 2},
        DefaultsCase{"RateOnlyWhenCapcodeSet", 9, "1111111", "42", kRateFast, kRateNotSet, "42", kRateFast, 2},
        DefaultsCase{"UnsetBelowGivesSlow", 2, "", "", kRateNotSet, kRateNotSet, "", kRateSlow, 0},
        DefaultsCase{"LastId", 255, "7654321", "", kRateMedium, kRateNotSet, "7654321", kRateMedium, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each newly shown empty record copies from the record below, which has just taken its own copy.
// So "555" and fast travel up from ID 1 through IDs 2, 3 and 4.
TEST_F(Form1Test, SteppingUpCarriesCapcodeAndRateIntoEmptyRecords) {
    ShowId(1);
    User([&] { form->Rategrp->SetItemIndex(2); });
    Type(*form->Captxt, "555");
    for (int id = 2; id <= 4; ++id) ShowId(id);
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(Capcode(id), "555") << id;
        EXPECT_EQ(form->Table.RateCode[id], kRateFast) << id;
    }
}

// Overwriting the copied capcode in record 5 must leave record 4 at "4444", so the copy lives in
// record 5's own slot.
TEST_F(Form1Test, ACopiedCapcodeIsTheRecordsOwn) {
    form->Table.Capcode[4].assign("4444");
    ShowId(5);
    ASSERT_EQ(Capcode(5), "4444");
    TypeOver(*form->Captxt, "55");
    EXPECT_EQ(Capcode(5), "55");
    EXPECT_EQ(Capcode(4), "4444");
}

// --- Rate selection ------------------------------------------------------------------------

TEST_F(Form1Test, UnknownRateCodeLeavesSelectionAndTableUntilAnotherRateIsChosen) {
    // Rate code 3 matches no button, so the group keeps index 1 from record 6, and the table keeps
    // 3. Choosing the already selected button writes nothing. Only choosing a different button
    // stores that button's code.
    ShowId(6);
    User([&] { form->Rategrp->SetItemIndex(1); });
    form->Table.RateCode[7] = 3;
    ShowId(7);
    EXPECT_EQ(form->Rategrp->ItemIndex(), 1);
    EXPECT_EQ(form->Table.RateCode[7], 3);

    User([&] { form->Rategrp->SetItemIndex(1); });  // the button already selected
    EXPECT_EQ(form->Table.RateCode[7], 3);
    User([&] { form->Rategrp->SetItemIndex(0); });
    EXPECT_EQ(form->Table.RateCode[7], kRateSlow);
}

// ID 0 is on screen from start-up, so each click writes to RateCode[0].
TEST_F(Form1Test, RateButtonsStoreTheirCodes) {
    const std::vector<std::pair<int, std::int32_t>> buttons{{1, kRateMedium}, {2, kRateFast}, {0, kRateSlow}};
    for (const auto& [index, code] : buttons) {
        User([&] { form->Rategrp->SetItemIndex(index); });
        EXPECT_EQ(form->Table.RateCode[0], code) << index;
    }
}

// --- Pager text ---------------------------------------------------------------------------

struct TrimCase {
    const char* name;
    std::string stored;
    std::string shown;
};

class PagerTextTrimTest : public Form1Test, public ::testing::WithParamInterface<TrimCase> {};

// Records 3 and 4 hold the same text. Only the shown record 3 is trimmed, so trimming happens on
// display and is stored back.
TEST_P(PagerTextTrimTest, ShowingARecordStoresItsTextTrimmed) {
    form->Table.PagerText[3].assign(GetParam().stored);
    form->Table.PagerText[4].assign(GetParam().stored);
    ShowId(3);
    EXPECT_EQ(form->Msgtxt->Text(), GetParam().shown);
    EXPECT_EQ(PagerText(3), GetParam().shown);
    EXPECT_EQ(PagerText(4), GetParam().stored);  // not shown, not touched
}

// ControlCharacters shows that bytes below the space are trimmed like blanks. HighCharactersStay
// shows that bytes with the high bit set are left at both ends.
INSTANTIATE_TEST_SUITE_P(Texts, PagerTextTrimTest,
                         ::testing::Values(TrimCase{"BlanksAround", "  Fire Door 3  ", "Fire Door 3"},
                                           TrimCase{"BlanksOnly", "     ", ""},
                                           TrimCase{"ControlCharacters", "\x01Lobby\x1f\r", "Lobby"},
                                           TrimCase{"HighCharactersStay", "\xa0" "Caf\xe9 \xa0", "\xa0" "Caf\xe9 \xa0"},
                                           TrimCase{"NothingToTrim", "Ward 7", "Ward 7"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each keystroke rewrites the stored text, so the backspace "\b" also shortens PagerText(9) from
// "Ab" to "A".
TEST_F(Form1Test, TypedTextIsStoredAtEveryKeystroke) {
    ShowId(9);
    Type(*form->Msgtxt, "Ab");
    EXPECT_EQ(PagerText(9), "Ab");
    Type(*form->Msgtxt, "\b");
    EXPECT_EQ(PagerText(9), "A");
}

// --- Disable box ----------------------------------------------------------------------------

TEST_F(Form1Test, DisableBoxStoresOneAndZero) {
    // Each toggle writes the tick state as an integer: 1 when ticked, 0 when cleared.
    ShowId(8);
    User([&] { form->DisableCk->Toggle(); });
    EXPECT_EQ(form->Table.DisabledFlag[8], 1);
    User([&] { form->DisableCk->Toggle(); });
    EXPECT_EQ(form->Table.DisabledFlag[8], 0);
}

// The order 10, 11, 12, 10, 11 moves the tick both on and off, and the final checks show that
// display never writes the flag back.
TEST_F(Form1Test, ShowingRecordsFollowsButNeverChangesTheDisabledFlag) {
    form->Table.DisabledFlag[10] = 1;
    form->Table.DisabledFlag[12] = 1;
    const std::vector<std::pair<int, bool>> shown{{10, true}, {11, false}, {12, true}, {10, true}, {11, false}};
    for (const auto& [id, ticked] : shown) {
        ShowId(id);
        EXPECT_EQ(form->DisableCk->Checked(), ticked) << id;
    }
    EXPECT_EQ(form->Table.DisabledFlag[10], 1);
    EXPECT_EQ(form->Table.DisabledFlag[11], 0);
    EXPECT_EQ(form->Table.DisabledFlag[12], 1);
}

// --- Enter in the boxes ---------------------------------------------------------------------

TEST_F(Form1Test, EnterInTextBoxShowsTheNextRecordAndKeepsTheFocus) {
    // Enter in the text box shows ID 7 + 1 = 8 with that record's text, and the focus stays in the
    // text box.
    form->Table.PagerText[8].assign("Next one");
    ShowId(7);
    User([&] { form->Msgtxt->SetFocus(); });
    Type(*form->Msgtxt, "\r");
    EXPECT_EQ(form->IDtxt->Text(), "8");
    EXPECT_EQ(form->Msgtxt->Text(), "Next one");
    EXPECT_EQ(form->ActiveControl(), form->Msgtxt);
}

// Beyond ID 255 there is no next record: Enter leaves 255 shown and raises no error box.
TEST_F(Form1Test, EnterInTextBoxOnId255LeavesId255Shown) {
    form->Table.PagerText[255].assign("Last");
    ShowId(255);
    Type(*form->Msgtxt, "\r");
    EXPECT_EQ(form->IDtxt->Text(), "255");
    EXPECT_EQ(form->Msgtxt->Text(), "Last");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, EnterInCapcodeBoxMovesToTheTextBoxWithItsTextSelected) {
    form->Table.PagerText[0].assign("Reception");
    ShowId(1);
    ShowId(0);
    User([&] { form->Captxt->SetFocus(); });
    Type(*form->Captxt, "\r");
    EXPECT_EQ(form->ActiveControl(), form->Msgtxt);
    EXPECT_EQ(form->Msgtxt->SelStart(), 0);
    // 9 is the length of "Reception", so the whole text of record 0 is selected.
    EXPECT_EQ(form->Msgtxt->SelLength(), 9);
}

TEST_F(Form1Test, OtherKeysInTheBoxesOnlyType) {
    ShowId(20);
    User([&] { form->Captxt->SetFocus(); });
    Type(*form->Captxt, "12");
    User([&] { form->Msgtxt->SetFocus(); });
    Type(*form->Msgtxt, "x");
    EXPECT_EQ(form->ActiveControl(), form->Msgtxt);
    EXPECT_EQ(form->IDtxt->Text(), "20");
}

// --- Typing into the ID box -----------------------------------------------------------------

TEST_F(Form1Test, TypingOneThenTwoIntoAnEmptiedIdBoxShowsId1ThenId12) {
    // Typing "1" shows ID 1, which takes nothing from ID 0 and gets slow. Typing "2" makes the box
    // read "12", which shows ID 12: its capcode and fast rate come from ID 11, and its text "
    // Twelve " is trimmed.
    form->Table.Capcode[0].assign("0000000");
    form->Table.Capcode[11].assign("1100000");
    form->Table.RateCode[11] = kRateFast;
    form->Table.PagerText[12].assign(" Twelve ");

    TypeOver(*form->IDtxt, "");
    EXPECT_EQ(form->IDtxt->Text(), "");
    Type(*form->IDtxt, "1");
    EXPECT_EQ(Capcode(1), "");  // ID 1 takes nothing from ID 0
    EXPECT_EQ(form->Table.RateCode[1], kRateSlow);
    Type(*form->IDtxt, "2");
    EXPECT_EQ(form->Captxt->Text(), "1100000");
    EXPECT_EQ(form->Rategrp->ItemIndex(), 2);
    EXPECT_EQ(form->Msgtxt->Text(), "Twelve");
    EXPECT_EQ(PagerText(12), "Twelve");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, EmptyIdBoxMakesEveryEditRaiseAndStoresNothing) {
    ShowId(3);
    TypeOver(*form->IDtxt, "");
    const TableSnapshot before(form->Table);

    User([&] { form->Captxt->SetFocus(); });
    Type(*form->Captxt, "12");
    Type(*form->Msgtxt, "a");
    User([&] { form->Rategrp->SetItemIndex(2); });
    User([&] { form->DisableCk->Toggle(); });

    // Five edits each raise once: two capcode keystrokes, one text keystroke, one rate click and
    // one toggle.
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>(5, ErrorBox("'' is not a valid integer value.")));
    EXPECT_EQ(TableSnapshot(form->Table), before);
    // The controls keep what the user did.
    EXPECT_EQ(form->Captxt->Text(), "12");
    EXPECT_EQ(form->Rategrp->ItemIndex(), 2);
}

struct BadIdCase {
    const char* name;
    std::string typed;
    std::string message;
};

class BadIdTest : public Form1Test, public ::testing::WithParamInterface<BadIdCase> {};

// The pasted ID raises once, and the screen keeps record 2. "\b9" in the capcode box is two
// keystrokes, so two more boxes with the same message appear.
TEST_P(BadIdTest, IdThatNamesNoRecordRaisesAndTouchesNoRecord) {
    const BadIdCase& c = GetParam();
    form->Table.Capcode[2].assign("2222222");
    ShowId(2);
    const TableSnapshot before(form->Table);
    boxes.shown.clear();

    // Pasted whole, so that no valid ID is shown on the way.
    User([&] { form->IDtxt->UserEdited(c.typed, static_cast<int>(c.typed.size()), 0); });
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{ErrorBox(c.message)});
    // The previous record stays on screen.
    EXPECT_EQ(form->Captxt->Text(), "2222222");

    boxes.shown.clear();
    User([&] { form->Captxt->SetFocus(); });
    Type(*form->Captxt, "\b9");
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>(2, ErrorBox(c.message)));
    EXPECT_EQ(TableSnapshot(form->Table), before);
}

// The display adds no full stop after ")", whose code is below that of ".".
INSTANTIATE_TEST_SUITE_P(
    Texts, BadIdTest,
    ::testing::Values(BadIdCase{"Above255", "256", "'256' is not a valid transmitter ID (0 to 255)"},
                      BadIdCase{"Highest", "999", "'999' is not a valid transmitter ID (0 to 255)"},
                      BadIdCase{"Negative", "-1", "'-1' is not a valid transmitter ID (0 to 255)"},
                      BadIdCase{"Letters", "ab", "'ab' is not a valid integer value."},
                      BadIdCase{"SignOnly", "-", "'-' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed one key at a time, "2" and "25" are valid IDs and are shown, so only the last keystroke
// raises. ID 25 has taken the slow rate, which shows it was displayed.
TEST_F(Form1Test, TypedOutOfRangeIdRaisesOnlyAtTheLastKeystroke) {
    TypeOver(*form->IDtxt, "256");
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{ErrorBox("'256' is not a valid transmitter ID (0 to 255)")});
    EXPECT_EQ(form->Table.RateCode[25], kRateSlow);  // shown on the way
}

// After the bad ID, Enter moves to 255 through the spin. That record is shown and defaulted
// normally, and no error box appears.
TEST_F(Form1Test, ShowingAValidIdAgainRecoversFromABadOne) {
    TypeOver(*form->IDtxt, "300");
    boxes.shown.clear();
    User([&] { form->Msgtxt->SetFocus(); });
    Type(*form->Msgtxt, "\r");  // the spin reads 300 as its maximum and stays there
    EXPECT_EQ(form->IDtxt->Text(), "255");
    EXPECT_EQ(form->Table.RateCode[255], kRateSlow);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace telvora::testing
