// The whole device link as an installer uses it (see device_link_fixture.h): a load of a known
// device state, a load-edit-send cycle checked in the device's memory, and each device fault.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "device_link_fixture.h"
#include "sim/state_file.h"

namespace telvora::testing {
namespace {

using sim::DeviceState;
using sim::TransmitterEntry;
using Strings = std::vector<std::string>;

// One transmitter as the table or the device holds it.
struct Row {
    int id;
    int rate;
    std::string capcode;
    std::string text;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of rows; PrintTo below shows
    // them readably on failure.
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << row.id << ", " << row.rate << ", \"" << row.capcode << "\", \"" << row.text << "\"}";
}

// The rows of the table that hold a capcode or a text.
std::vector<Row> RowsOf(const TransmitterTable& table) {
    // Walks every ID in order. An ID whose capcode and text are both empty is left out whatever
    // its rate, so the rows come out sorted by ID.
    std::vector<Row> rows;
    for (int id = 0; id < kTransmitterCount; ++id) {
        if (table.Capcode[id].empty() && table.PagerText[id].empty()) continue;
        rows.push_back({id, table.RateCode[id], std::string(table.Capcode[id].view()),
                        std::string(table.PagerText[id].view())});
    }
    return rows;
}

DeviceState Device(std::uint8_t systemId, std::uint8_t faultInterval, std::string level1, std::string level2,
                   const std::vector<Row>& rows) {
    DeviceState state;
    state.systemId = systemId;
    state.faultInterval = faultInterval;
    state.level1 = std::move(level1);
    state.level2 = std::move(level2);
    // Each row becomes the entry at its own ID. IDs without a row keep the default entry of
    // DeviceState.
    for (const Row& row : rows) state.transmitters[row.id] = TransmitterEntry{true, row.rate, row.capcode, row.text};
    return state;
}

// Kept in ID order, as RowsOf returns rows, so it compares directly with the loaded table.
const std::vector<Row> kDeviceRows{{0, 4, "0000100", "Main entrance"},
                                   {1, 2, "0000101", "Side door"},
                                   {7, 1, "1234567", "Front door"},
                                   {255, 4, "7654321", "Last one"}};
const DeviceState kDeviceMemory = Device(12, 3, "1234567", "2222222", kDeviceRows);

// Typed before a load. It has an empty capcode and sits between IDs 7 and 255 in the sorted rows.
const Row kOwnRecord{9, 4, "", "Mine"};

TEST_F(DeviceLinkE2E, LoadFillsTableAndBoxesWithTheDevicesMemory) {
    StartDevice(kDeviceMemory);
    Click(*form->Loadbut);

    // Every status message the load shows, in order, ends in "Data received".
    EXPECT_EQ(status.texts, (Strings{"Trying to connect to device ", "Connected to Device ", "Data received from Device "}));
    EXPECT_EQ(RowsOf(form->Table), kDeviceRows);
    EXPECT_EQ(form->SysTxt->Text(), "12");
    EXPECT_EQ(form->FltTxt->Text(), "3");
    EXPECT_EQ(form->Lev1Txt->Text(), "1234567");
    EXPECT_EQ(form->Lev2Txt->Text(), "2222222");
    EXPECT_EQ(form->Captxt->Text(), "0000100");  // ID 0 is on screen
    EXPECT_EQ(form->Msgtxt->Text(), "Main entrance");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DeviceLinkE2E, LoadEditSendLeavesTheDeviceHoldingTheEdits) {
    StartDevice(kDeviceMemory);
    Click(*form->Loadbut);

    User([&] { form->IDupdn->Step(1); });           // ID 1
    // Rate item 2 ends up on the device as rate 1 for ID 1.
    User([&] { form->Rategrp->SetItemIndex(2); });  // Fast
    ShowTyped(3);
    TypeOver(*form->Captxt, "3333333");
    TypeOver(*form->Msgtxt, "Stairs");
    Type(*form->Msgtxt, "\r");  // on to ID 4, which takes ID 3's capcode and rate
    Type(*form->Msgtxt, "Lift");
    ShowTyped(7);
    User([&] { form->DisableCk->Toggle(); });
    ShowTyped(255);
    // ID 255 keeps "Last one" on the device, as the expected memory shows.
    TypeOver(*form->Msgtxt, "");  // an ID without text is not sent: the device keeps its record
    // One step raises the system ID from 12 to 13.
    User([&] { form->SysUD->Step(1); });
    TypeOver(*form->FltTxt, "5");
    TypeOver(*form->Lev1Txt, "7777777");
    Click(*form->Sendbut);

    EXPECT_EQ(status.texts.back(), "Done Sending to Device ");
    EXPECT_TRUE(boxes.shown.empty());
    const DeviceState expected = Device(13, 5, "7777777", "2222222",
                                        {{0, 4, "0000100", "Main entrance"},
                                         {1, 1, "0000101", "Side door"},
                                         {3, 4, "3333333", "Stairs"},
                                         {4, 4, "3333333", "Lift"},
                                         {7, 0, "1234567", "Front door"},  // disabled
                                         {255, 4, "7654321", "Last one"}});
    // The device's state file is compared as text with the formatted expected state.
    EXPECT_EQ(DeviceMemory(), sim::formatState(expected));
    // Disabling ID 7 set its rate to 0 in the table as well, not only in what was sent.
    EXPECT_EQ(form->Table.RateCode[7], 0);
}

// A device fault for the simulator, the last status message expected, and the rows the table holds
// afterwards.
struct LoadFaultCase {
    const char* name;
    Strings faults;
    std::string status;
    std::vector<Row> rows;  // the table afterwards
};
void PrintTo(const LoadFaultCase& c, std::ostream* out) { *out << c.name; }

class LoadFaultTest : public DeviceLinkE2E, public ::testing::WithParamInterface<LoadFaultCase> {
protected:
    // An edit made before the load, which the load has no record for and must leave alone.
    void TypeOwnRecord() {
        ShowTyped(9);
        TypeOver(*form->Msgtxt, "Mine");
    }
};

// ID 9 survives every fault, so a load writes only the IDs it receives.
TEST_P(LoadFaultTest, EndsInItsStatusAndTheTableKeepsWhatCame) {
    TypeOwnRecord();
    StartDevice(kDeviceMemory, GetParam().faults);
    Click(*form->Loadbut);  // a silent device too: the click returns
    EXPECT_EQ(status.texts.back(), GetParam().status);
    EXPECT_EQ(RowsOf(form->Table), GetParam().rows);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LoadFaultTest,
    ::testing::Values(
        LoadFaultCase{"Silent", {"silent"}, "Error communicating with device", {kOwnRecord}},
        LoadFaultCase{"ReadyNul", {"ready-nul"}, "Error communicating with device", {kOwnRecord}},
        LoadFaultCase{"StopDump",
                      {"stop-dump=2"},
                      "Error receiving data ",
                      {kDeviceRows[0], kDeviceRows[1], kOwnRecord}},
        LoadFaultCase{"DumpNoise",
                      {"dump-noise"},
                      "Data received from Device ",
                      {kDeviceRows[0], kDeviceRows[1], kDeviceRows[2], kOwnRecord, kDeviceRows[3]}},
        LoadFaultCase{"LongText",
                      {"long-text"},
                      "Data received from Device ",
                      {{0, 4, "0000100", "Main entrance************"},
                       {1, 2, "0000101", "Side door****************"},
                       {7, 1, "1234567", "Front door***************"},
                       kOwnRecord,
                       {255, 4, "7654321", "Last one*****************"}}},
        LoadFaultCase{"BadIds",
                      {"bad-ids"},
                      "Data received from Device ",
                      {kDeviceRows[0], kDeviceRows[1], kDeviceRows[2], kOwnRecord, kDeviceRows[3]}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLinkE2E, RefusedRecordEndsTheSendAndLaterRecordsNeverReachTheDevice) {
    // The device refuses ID 7. The edits to 7 and 255 come after it in the send, and ID 1 before
    // it.
    StartDevice(kDeviceMemory, {"nak-id=7"});
    Click(*form->Loadbut);
    ShowTyped(1);
    TypeOver(*form->Msgtxt, "Side gate");
    ShowTyped(7);
    TypeOver(*form->Msgtxt, "Back door");
    ShowTyped(255);
    TypeOver(*form->Msgtxt, "Final");
    Click(*form->Sendbut);

    // The status shows the device's own refusal message.
    EXPECT_EQ(status.texts.back(), "Error processing id 007");
    // ID 1 carries the edit, while 7, 255 and the system fields keep what the device held before.
    const DeviceState expected = Device(12, 3, "1234567", "2222222",
                                        {{0, 4, "0000100", "Main entrance"},
                                         {1, 2, "0000101", "Side gate"},
                                         {7, 1, "1234567", "Front door"},
                                         {255, 4, "7654321", "Last one"}});
    EXPECT_EQ(DeviceMemory(), sim::formatState(expected));
}

}  // namespace
}  // namespace telvora::testing
