// The progress and stop hooks of LinkWindow, which telvora-cli uses: what they report, that a
// stop falls between two records and never inside one, and that a window that shows progress
// but never stops puts exactly the same calls on the serial service as one that does not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/load_from_device.h"
#include "link/send_to_device.h"
#include "link_test_support.h"

namespace telvora::link {
namespace {

using namespace std::string_literals;
using testing::Incoming;
using testing::kReadyReply;
using testing::LinkBench;
using Strings = std::vector<std::string>;

// Records what the hooks report and asks to stop once stopAfter records are through.
class ProgressWindow final : public LinkWindow {
public:
    // The default of -1 makes stopRequested answer false every time; any value from 0 up stops
    // once that many records have been counted by either hook.
    explicit ProgressWindow(int stopAfter = -1) : stopAfter_(stopAfter) {}

    // One string per hook call, in call order and prefixed with the hook's kind, so a test can
    // compare the whole sequence at once.
    Strings events;
    // Counts every stopRequested call, including those that answer false.
    int stopQuestions = 0;

    void setStatusText(std::string_view text) override { events.push_back("status " + std::string(text)); }
    void showMessage(std::string_view text) override { events.push_back("message " + std::string(text)); }
    // The box argument is dropped, so tests see which box was set only from the order of the
    // calls.
    void setSystemBoxText(SystemBox, std::string_view text) override { events.push_back("box " + std::string(text)); }
    void sendStarting(const SendPlan& plan) override {
        events.push_back("starting " + std::to_string(plan.records.size()));
    }
    // Each acknowledged record counts toward stopAfter_, so a stop can come only between two
    // records.
    void recordAcknowledged(const TransmitterRecord& record) override {
        events.push_back("acknowledged " + std::to_string(record.id));
        ++through_;
    }
    // Stored records also count, so one window class serves both the send and the load tests.
    void transmitterRecordStored(int id) override {
        events.push_back("stored " + std::to_string(id));
        ++through_;
    }
    // With stopAfter 2, the first question asked after the second acknowledgement answers true;
    // the earlier questions answer false.
    bool stopRequested() override {
        ++stopQuestions;
        return stopAfter_ >= 0 && through_ >= stopAfter_;
    }

private:
    int stopAfter_;
    // Never reset, so a window reused for a second transfer keeps counting from where the first
    // left off.
    int through_ = 0;
};

// Passed to every send in this file as the system box texts.
const SystemBoxTexts kBoxes{"12", "3", "", ""};

// Only ids 1 to 3 are filled, each with text "T<id>", capcode "42" and rate code 2.
void fillThreeRecords(TransmitterTable& table) {
    for (const int id : {1, 2, 3}) {
        table.PagerText[id].assign("T" + std::to_string(id));
        table.Capcode[id].assign("42");
        table.RateCode[id] = 2;
    }
}

// Expected line bytes for one record given its three-digit id; the text's digit is id[2], so "002"
// ends in text "T2", with the rate code 2 and the capcode 42 widened to seven digits as
// fillThreeRecords stores them.
std::string sentRecord(const char* id) { return "\x01"s + id + "\x02" "2" "0000042" "T" + id[2] + "\x04\r"; }

// Queues the ready reply and three more reply bytes before the send starts, so every read the send
// makes has input waiting.
SendResult send(LinkBench& bench, LinkWindow& window) {
    bench.serial.receive(kReadyReply + Incoming::bytes("\x06\x06\x06"));
    return sendToDevice(bench.fields(), 1, window, bench.table, kBoxes, testing::strictInteger);
}

// Three queued reply bytes are enough for three acknowledgements; the expected events show no box
// texts on a send, and the closing status comes only after the last acknowledgement.
TEST(TransferProgress, SendReportsThePlanAndEachAcknowledgement) {
    LinkBench bench;
    fillThreeRecords(bench.table);
    ProgressWindow window;
    EXPECT_EQ(send(bench, window).outcome, SendOutcome::Done);
    EXPECT_EQ(window.events, (Strings{"status Trying to connect to device ", "status Connected to Device ",
                                      "starting 3", "acknowledged 1", "acknowledged 2", "acknowledged 3",
                                      "status Done Sending to Device "}));
    EXPECT_EQ(window.stopQuestions, 4);  // before each record and before the system record
}

TEST(TransferProgress, AStoppedSendEndsAfterTheLastAcknowledgedRecord) {
    LinkBench bench;
    fillThreeRecords(bench.table);
    ProgressWindow window(2);
    // Two acknowledgements reach stopAfter 2, so the question before the third record stops the
    // send.
    EXPECT_EQ(send(bench, window).outcome, SendOutcome::Stopped);
    // Two whole records, each acknowledged; nothing of the third, no system record.
    EXPECT_EQ(bench.serial.sent(), "\r" + sentRecord("001") + sentRecord("002"));
    // No closing status follows a stop; the last event is the acknowledgement that reached the
    // limit.
    EXPECT_EQ(window.events.back(), "acknowledged 2");
    // The unsent record's table entry is left as it was.
    EXPECT_EQ(bench.table.RateCode[3], 2);
}

TEST(TransferProgress, AStopAfterTheLastRecordKeepsBackTheSystemRecord) {
    LinkBench bench;
    fillThreeRecords(bench.table);
    ProgressWindow window(3);
    // Even with every record through, the outcome is Stopped rather than Done, because the
    // question before the system record answers true.
    EXPECT_EQ(send(bench, window).outcome, SendOutcome::Stopped);
    // Each transcript starts with the same single carriage return before the first record.
    EXPECT_EQ(bench.serial.sent(), "\r" + sentRecord("001") + sentRecord("002") + sentRecord("003"));
}

// A header, then records 1, 300 and 7, then a closing byte; the record with id 300 has no place in
// the table, and stray bytes come before record 7.
const Incoming kDump = kReadyReply + Incoming::bytes("\x05\x0c\x03" "1234567" "0000000") +
                       Incoming::bytes("\x01" "001" "2" "0000042" "One\r") +
                       Incoming::bytes("\x01" "300" "1" "9999999" "Bad ID\r") +
                       Incoming::bytes("\r\n\x01" "007" "4" "0000007" "Seven\r") + Incoming::bytes("\x04");

TEST(TransferProgress, LoadReportsEachStoredRecordButNotOnesStoredNowhere) {
    LinkBench bench;
    bench.serial.receive(kDump);
    ProgressWindow window;
    // The header gives four box texts, then only records 1 and 7 raise stored; the record with id
    // 300 raises no hook call.
    EXPECT_EQ(loadFromDevice(bench.fields(), 1, window, bench.table), LoadOutcome::Received);
    EXPECT_EQ(window.events, (Strings{"status Trying to connect to device ", "status Connected to Device ", "box 12",
                                      "box 3", "box 1234567", "box ", "stored 1", "stored 7",
                                      "status Data received from Device "}));
}

TEST(TransferProgress, AStoppedLoadKeepsWhatCameAndShowsNoStatus) {
    LinkBench bench;
    bench.serial.receive(kDump);
    // The stop comes once record 1 is stored, before record 7 is reached.
    ProgressWindow window(1);
    EXPECT_EQ(loadFromDevice(bench.fields(), 1, window, bench.table), LoadOutcome::Stopped);
    EXPECT_EQ(window.events.back(), "stored 1");
    // What arrived before the stop stays in the table; record 7 is never written.
    EXPECT_EQ(bench.table.PagerText[1].view(), "One");
    EXPECT_TRUE(bench.table.PagerText[7].empty());
}

// The hooks change nothing on the line: the same transcript with and without them.
TEST(TransferProgress, AWindowThatNeverStopsMakesTheSameCalls) {
    // Two benches with identical tables; the plain one uses the bench's own window.
    LinkBench plain;
    LinkBench watched;
    fillThreeRecords(plain.table);
    fillThreeRecords(watched.table);
    ProgressWindow window;
    send(plain, plain.window);
    send(watched, window);
    // callTexts covers every call on the serial service, so any extra or reordered read or write
    // fails here.
    EXPECT_EQ(watched.serial.callTexts(), plain.serial.callTexts());

    LinkBench plainLoad;
    LinkBench watchedLoad;
    plainLoad.serial.receive(kDump);
    watchedLoad.serial.receive(kDump);
    loadFromDevice(plainLoad.fields(), 1, plainLoad.window, plainLoad.table);
    // The same ProgressWindow is reused after the send; its counter keeps running, but with
    // stopAfter -1 it still never stops.
    loadFromDevice(watchedLoad.fields(), 1, window, watchedLoad.table);
    EXPECT_EQ(watchedLoad.serial.callTexts(), plainLoad.serial.callTexts());
}

}  // namespace
}  // namespace telvora::link
