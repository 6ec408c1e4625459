// From a file to the window's table and boxes (what a send starts from), from a load's table
// and boxes to a file, and what a send refuses before the port is opened.

#include "cli/site_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/device_ops.h"
#include "cli/send_checks.h"

namespace telvora::cli {
namespace {

using config::SiteConfig;
using config::Transmitter;
using testing::ElementsAre;
using testing::IsEmpty;

// linkImageOf turns a file into the boxes as text and the per-ID table arrays: rate 0 sets
// DisabledFlag to 1, and IDs absent from the file keep an empty text.
TEST(SiteTable, AFileFillsTheTableAndBoxesAsTheWindowHoldsThem) {
    SiteConfig site;
    site.systemId = 12;
    site.faultInterval = 45;
    site.level2 = "7654321";
    site.transmitters[3] = Transmitter{0, "0000003", "Gate"};
    site.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    const LinkImage image = linkImageOf(site);
    EXPECT_EQ(image.boxes.SysTxt, "12");
    EXPECT_EQ(image.boxes.FltTxt, "45");
    EXPECT_EQ(image.boxes.Lev1Txt, "");  // unset: the empty box, which sends 0000000
    EXPECT_EQ(image.boxes.Lev2Txt, "7654321");
    EXPECT_EQ(image.table.DisabledFlag[3], 1);
    EXPECT_EQ(image.table.RateCode[3], 0);
    EXPECT_EQ(image.table.DisabledFlag[7], 0);
    EXPECT_EQ(image.table.PagerText[7].view(), "Front door");
    EXPECT_TRUE(image.table.PagerText[8].empty());  // not in the file: nothing is sent for it
}

TEST(SiteTable, ALoadBecomesAFileOfTheIdsTheDeviceSent) {
    TransmitterTable table;
    table.RateCode[7] = 2;
    table.Capcode[7].assign("1234567");
    table.PagerText[7].assign("Front door");
    table.RateCode[8] = 0;
    table.Capcode[8].assign("0000008");
    table.PagerText[8].assign("Off");
    std::bitset<kTransmitterCount> sent;
    sent.set(7);
    sent.set(8);
    // Only IDs whose bit is set in sent become records. The four strings are the system ID, fault
    // interval, level 1 and level 2 boxes, where the empty level 2 box gives the unset capcode.
    // true says the device sent a system record.
    const LoadedSite loaded = siteOfLoad(table, sent, {"12", "3", "1234567", ""}, true);
    EXPECT_THAT(loaded.notes, IsEmpty());
    SiteConfig expected;
    expected.systemId = 12;
    expected.faultInterval = 3;
    expected.level1 = "1234567";
    expected.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    expected.transmitters[8] = Transmitter{0, "0000008", "Off"};  // rate 0: disabled
    EXPECT_EQ(loaded.config, expected);
    EXPECT_TRUE(loaded.config.transmitters[8]->disabled());
}

TEST(SiteTable, ValuesAFileCannotHoldAreWrittenAsASendWouldPutThemAndNoted) {
    TransmitterTable table;
    table.RateCode[1] = 4;
    table.Capcode[1].assign("12AB");
    table.PagerText[1].assign("One");
    table.RateCode[2] = 4;
    table.Capcode[2].assign("0000002");
    std::bitset<kTransmitterCount> sent;
    sent.set(1);
    sent.set(2);
    // With false and empty boxes the file takes the empty device's settings and gains a note.
    // Capcode "12AB" is written as 0000012 and an empty text as twelve spaces, each noted by its
    // ID.
    const LoadedSite loaded = siteOfLoad(table, sent, {}, false);
    EXPECT_EQ(loaded.config.transmitters[1]->capcode, "0000012");
    EXPECT_EQ(loaded.config.transmitters[2]->text, "            ");
    EXPECT_THAT(loaded.notes,
                ElementsAre("the device sent no system record: the file holds the empty device's settings",
                            "Transmitter ID 001: the capcode \"12AB\" is not seven digits; written as 0000012, as a "
                            "send would put it",
                            "Transmitter ID 002: the text \"\" cannot be kept as it came; written as \"            \""));
}

// sendProblems lists each text holding a control byte, by ID, with the byte's name, its hex code
// and its position counted from 1; a site with clean texts gives no problems.
TEST(SendChecks, ControlCharactersInTextsAreRefusedByIdAndAGoodFilePasses) {
    SiteConfig site;
    site.transmitters[1] = Transmitter{4, "0000001", "Fine"};
    EXPECT_THAT(sendProblems(site), IsEmpty());
    site.transmitters[17] = Transmitter{4, "0000017", "A\x01" "B"};
    site.transmitters[18] = Transmitter{4, "0000018", "Tab\there"};
    site.transmitters[19] = Transmitter{4, "0000019", "Del\x7f"};
    EXPECT_THAT(sendProblems(site),
                ElementsAre("Transmitter ID 017: the text holds the control character SOH (0x01) at position 2, "
                            "which cannot be sent",
                            "Transmitter ID 018: the text holds the control character HT (0x09) at position 4, "
                            "which cannot be sent",
                            "Transmitter ID 019: the text holds the control character DEL (0x7F) at position 4, "
                            "which cannot be sent"));
}

TEST(SendChecks, IdRangesAreShort) {
    EXPECT_EQ(idRanges({}), "none");
    // Consecutive IDs collapse to their first and last, each zero-padded to three digits; a lone
    // ID stands by itself, and an empty list reads "none".
    EXPECT_EQ(idRanges({0, 1, 2, 3, 17, 30, 31}), "000-003, 017, 030-031");
}

}  // namespace
}  // namespace telvora::cli
