// Load Data and Send To Device through the window: what reaches the serial service from the
// window's boxes and fields, what the window shows, and what it does after the link returns.
// The byte streams themselves are the device-link suite's.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/form1_fixture.h"
#include "link/testing/fake_serial_service.h"

namespace telvora::testing {
namespace {

using link::testing::Incoming;
using vcl::testing::ShownBox;
using Strings = std::vector<std::string>;

// Most device inputs below start with this line, the reply the connection handshake reads before
// the dump or the records.
const Incoming kReady = Incoming::bytes("READY\r");
// A load reads the dump up to this byte; without it the dump breaks off, as in
// FailedLoadKeepsWhatCameAndLeavesTheScreenAlone.
const Incoming kEot = Incoming::bytes("\x04");
// Each record sent must be answered with this byte; a 0x15 (NAK) in its place ends the send, as
// UnacknowledgedRecordEndsTheSendWithItsId shows.
const Incoming kAck = Incoming::bytes("\x06");

// Boxes compare by text, caption and icon; errors raised inside a handler show with the error
// icon, and boxes the handlers show themselves have none.
ShownBox ErrorBox(const std::string& text) { return {text, "Telvora 2", vcl::MsgIcon::Error}; }
ShownBox PlainBox(const std::string& text) { return {text, "Telvora 2", vcl::MsgIcon::None}; }

// A transmitter record as the device dumps it.
Incoming DumpRecord(const std::string& id, char rate, const std::string& capcode, const std::string& text) {
    // SOH, a three-digit ID, one rate character, the capcode, the text and CR; for example ("007",
    // '0', "7654321", "Gate") gives \x01 007 0 7654321 Gate \r. Nothing is padded or checked, so
    // callers pass the ID as three digits.
    return Incoming::bytes("\x01" + id + rate + capcode + text + "\r");
}

enum class Button { Load, Send };

class DeviceButtonsTest : public Form1Fixture<link::testing::FakeSerialService> {
protected:
    // Every repaint of the status bar lands in status.texts; the destructor detaches the view
    // before status, a member of this class, is destroyed while the bar in the base's form lives
    // on.
    DeviceButtonsTest() { form->StatusBar1->SetView(&status); }
    ~DeviceButtonsTest() override { form->StatusBar1->SetView(nullptr); }

    // Clicks go through the guarded dispatch, so a conversion error raised by the handler becomes
    // an error box, as in the running program.
    void Click(Button button) { User([&] { (button == Button::Load ? form->Loadbut : form->Sendbut)->Click(); }); }
    // The device's replies are queued before the click, because the click runs the whole exchange
    // before it returns.
    void Load(const Incoming& device) {
        serial.receive(device);
        Click(Button::Load);
    }
    void Send(const Incoming& device) {
        serial.receive(device);
        Click(Button::Send);
    }
    // As the user does it: the ID box typed over, then the record's boxes.
    void EditRecord(int id, const std::string& capcode, const std::string& text) {
        // The ID is typed first, so the form shows that record before the capcode and text are
        // typed into it.
        TypeOver(*form->IDtxt, std::to_string(id));
        TypeOver(*form->Captxt, capcode);
        TypeOver(*form->Msgtxt, text);
    }

    // Built after the base, so form and its status bar already exist.
    StatusHistory status{*form->StatusBar1};
};

// --- Comtxt, the window's fields and the boxes on the line --------------------------------

struct CallsCase {
    const char* name;
    Button button;
    // What is typed into the Com port box; "1" selects port 0 in open's second argument and "4"
    // selects port 3.
    std::string comtxt;
    Strings calls;
    Strings statuses;
    std::vector<ShownBox> boxes;
    // The form's LastStatus after the click; the test sets -777 beforehand, so a case that stops
    // before any serial call keeps -777.
    std::int32_t lastStatus;
};
// Failure output and test names show the case's name instead of its fields.
void PrintTo(const CallsCase& c, std::ostream* out) { *out << c.name; }

class DeviceButtonCallsTest : public DeviceButtonsTest, public ::testing::WithParamInterface<CallsCase> {};

// Load sets the line before its handshake and, after the EOT, ends with putByte(0,3) and getByte;
// Send has no setLine.
const Strings kLoadCom1Calls{"check(0)", "open(0,0,0,0,9,0,512,512,0)", "setLine(0,7,0,3,0,4)", "setMode(0,0)",
                             "flushInput(0)", "flushOutput(0)", "setTimeout(0,2)", "putByte(0,13)", "wait(0,72)",
                             "getBytes(0,6)", "flushInput(0)", "putByte(0,3)", "getByte(0)"};
// The system record carries what the boxes hold: SysTxt 12, FltTxt 3, Lev1Txt empty, Lev2Txt 1234567.
const Strings kSendCom4Calls{"check(0)", "open(0,3,0,0,9,0,512,512,0)", "setMode(0,0)", "flushInput(0)",
                             "flushOutput(0)", "setTimeout(0,2)", "putByte(0,13)", "wait(0,72)", "getBytes(0,6)",
                             "putByte(0,5)", "putByte(0,12)", "putByte(0,3)", "putString(0,\"0000000\")",
                             "putString(0,\"1234567\")"};

TEST_P(DeviceButtonCallsTest, ComtxtChoosesThePortAndTheFormsFieldsReachEveryCall) {
    const CallsCase& c = GetParam();
    TypeOver(*form->SysTxt, "12");
    TypeOver(*form->FltTxt, "3");
    TypeOver(*form->Lev2Txt, "1234567");
    TypeOver(*form->Comtxt, c.comtxt);
    form->LastStatus = -777;

    // With an empty table, Send sends no records and needs no ACK, and Load reads an empty dump
    // that ends at the EOT.
    serial.receive(kReady + kEot);
    Click(c.button);

    EXPECT_EQ(serial.callTexts(), c.calls);
    EXPECT_EQ(status.texts, c.statuses);
    EXPECT_EQ(boxes.shown, c.boxes);
    EXPECT_EQ(form->LastStatus, c.lastStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DeviceButtonCallsTest,
    ::testing::Values(
        CallsCase{"LoadCom1", Button::Load, "1", kLoadCom1Calls,
                  {"Trying to connect to device ", "Connected to Device ", "Data received from Device "}, {},
                  4},  // the EOT
        CallsCase{"SendCom4", Button::Send, "4", kSendCom4Calls,
                  {"Trying to connect to device ", "Connected to Device ", "Done Sending to Device "}, {},
                  7},  // the characters of the last level field
        CallsCase{"LoadComLetter", Button::Load, "x", {}, {}, {ErrorBox("'x' is not a valid integer value.")}, -777},
        CallsCase{"SendComLetter", Button::Send, "x", {}, {}, {ErrorBox("'x' is not a valid integer value.")}, -777},
        CallsCase{"SendComEmpty", Button::Send, "", {}, {}, {ErrorBox("'' is not a valid integer value.")}, -777}),
    [](const auto& info) { return std::string(info.param.name); });

class PortErrorTest : public DeviceButtonsTest, public ::testing::WithParamInterface<Button> {};

TEST_P(PortErrorTest, FailedOpenShowsInitPortErrorAndEndsTheClick) {
    // Open fails with -2: the click shows the code in a plain box, stores it in LastStatus and
    // makes no further serial call.
    serial.openResult = -2;
    Click(GetParam());
    EXPECT_EQ(serial.callTexts(), (Strings{"check(0)", "open(0,0,0,0,9,0,512,512,0)"}));
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{PlainBox("Init Port Error -2")}));
    EXPECT_TRUE(status.texts.empty());
    EXPECT_EQ(form->LastStatus, -2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PortErrorTest, ::testing::Values(Button::Load, Button::Send),
                         [](const auto& info) { return info.param == Button::Load ? "Load" : "Send"; });

TEST_F(DeviceButtonsTest, NextClickReleasesThePortThatIsStillOpenAndOpensItAgain) {
    Load(kReady + kEot);
    // A check result of 0 stands for a port that is still open, which the next click must close
    // before it opens the port again.
    serial.checkResult = 0;  // the port the load left open
    const std::size_t firstClick = serial.calls().size();
    Send(kReady);
    const Strings calls = serial.callTexts();
    // The three calls from the point where the second click began.
    const Strings secondClickStart(calls.begin() + static_cast<std::ptrdiff_t>(firstClick),
                                   calls.begin() + static_cast<std::ptrdiff_t>(firstClick) + 3);
    EXPECT_EQ(secondClickStart, (Strings{"check(0)", "close(0)", "open(0,0,0,0,9,0,512,512,0)"}));
    EXPECT_EQ(status.texts.back(), "Done Sending to Device ");
}

TEST_F(DeviceButtonsTest, SilentDeviceLeavesErrorCommunicatingAndShowsNoBox) {
    // Two pauses and no reply: the load ends with an error status and shows no box.
    Load(Incoming::pause() + Incoming::pause());
    EXPECT_EQ(status.texts, (Strings{"Trying to connect to device ", "Error communicating with device"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// --- After a load: the record on screen -----------------------------------------------------

TEST_F(DeviceButtonsTest, LoadRefreshesTheShownRecordAndStoresItsTrimmedTextOnly) {
    ShowId(7);
    // Medium is on screen so the test can see the refresh replace it with the loaded rate.
    User([&] { form->Rategrp->SetItemIndex(1); });  // Medium on screen before the load

    // The system record first: ENQ, the system ID 12 and fault hours 3 as single bytes, then the
    // two levels; "0000000" shows as an empty Lev2 box.
    const Incoming dump = Incoming::bytes("\x05\x0c\x03" "1234567" "0000000") +
                          DumpRecord("007", '0', "7654321", "  Gate  ") + DumpRecord("008", '2', "8888888", " Yard ") +
                          kEot;
    Load(kReady + dump);

    EXPECT_EQ(status.texts.back(), "Data received from Device ");
    EXPECT_EQ(form->Table.RateCode[7], kRateSlow);  // a rate of 0 becomes slow on screen
    EXPECT_EQ(form->Rategrp->ItemIndex(), 0);       // "Slow Rate"
    EXPECT_EQ(form->Captxt->Text(), "7654321");
    // The shown record's text is trimmed on screen and in the table; " Yard " for ID 8, which is
    // not shown, keeps its spaces.
    EXPECT_EQ(form->Msgtxt->Text(), "Gate");
    EXPECT_EQ(PagerText(7), "Gate");
    EXPECT_EQ(PagerText(8), " Yard ");  // not on screen: kept as received
    EXPECT_EQ(form->SysTxt->Text(), "12");
    EXPECT_EQ(form->FltTxt->Text(), "3");
    EXPECT_EQ(form->Lev1Txt->Text(), "1234567");
    EXPECT_EQ(form->Lev2Txt->Text(), "");
    EXPECT_TRUE(boxes.shown.empty());
}

// The device holds rate 0 for a disabled transmitter; the shown record's box says so.
struct DisabledAtLoadCase {
    const char* name;
    bool tickedBefore;
    char rate;
    std::int32_t flag;  // DisabledFlag afterwards; the box is ticked exactly when it is 1
};
void PrintTo(const DisabledAtLoadCase& c, std::ostream* out) { *out << c.name; }

class DisabledAtLoadTest : public DeviceButtonsTest, public ::testing::WithParamInterface<DisabledAtLoadCase> {};

TEST_P(DisabledAtLoadTest, ShownRecordsDisableBoxFollowsTheLoadedRate) {
    const DisabledAtLoadCase& c = GetParam();
    ShowId(7);
    // Toggle ticks the box only in the cases that start ticked, since a fresh record starts with
    // the box clear.
    if (c.tickedBefore) User([&] { form->DisableCk->Toggle(); });

    Load(kReady + DumpRecord("007", c.rate, "7654321", "Gate") + kEot);

    EXPECT_EQ(status.texts.back(), "Data received from Device ");
    EXPECT_EQ(form->Table.DisabledFlag[7], c.flag);
    EXPECT_EQ(form->DisableCk->Checked(), c.flag == 1);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DisabledAtLoadTest,
    ::testing::Values(DisabledAtLoadCase{"RateZeroTicksTheBox", false, '0', 1},
                      DisabledAtLoadCase{"RateZeroKeepsTheTick", true, '0', 1},
                      DisabledAtLoadCase{"RateClearsTheTick", true, '2', 0},
                      DisabledAtLoadCase{"RateLeavesTheBoxClear", false, '1', 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceButtonsTest, LoadThenSendKeepsDisabledTransmittersDisabled) {
    ShowId(7);
    Load(kReady + DumpRecord("007", '0', "7777777", "Shown") + DumpRecord("008", '0', "8888888", "Hidden") +
         DumpRecord("009", '1', "9999999", "Fast") + kEot);
    // Only what the send puts out after the load's bytes is compared.
    const std::size_t loadBytes = serial.sent().size();
    // One ACK for each of the three loaded records.
    Send(kReady + kAck + kAck + kAck);

    EXPECT_EQ(status.texts.back(), "Done Sending to Device ");
    // Sent records differ from dumped ones: an STX before the rate and an EOT before CR; disabled
    // IDs 7 and 8, shown or not, keep rate '0'.
    const std::string records = std::string("\x01" "007" "\x02" "0" "7777777" "Shown" "\x04\r") +
                                "\x01" "008" "\x02" "0" "8888888" "Hidden" "\x04\r" +
                                "\x01" "009" "\x02" "1" "9999999" "Fast" "\x04\r";
    // Built with an explicit length of 3, because the two NUL bytes would end a plain string
    // literal; the system and fault boxes still hold 0 and the level boxes are empty.
    const std::string systemRecord = std::string("\x05\0\0", 3) + "0000000" "0000000";
    EXPECT_EQ(serial.sent().substr(loadBytes), "\r" + records + systemRecord);
}

// The refresh is not a show: nothing comes from the ID below, even when it was just loaded.
TEST_F(DeviceButtonsTest, RefreshAfterALoadTakesNoDefaultsFromTheIdBelow) {
    ShowId(5);  // ID 4 is empty, so ID 5 takes nothing but the slow rate
    ASSERT_EQ(form->Table.RateCode[5], kRateSlow);

    // ID 4 now has a capcode, but refreshing ID 5 must not copy it.
    Load(kReady + DumpRecord("004", '2', "4444444", "Four") + kEot);

    EXPECT_EQ(status.texts.back(), "Data received from Device ");
    EXPECT_EQ(form->Captxt->Text(), "");
    EXPECT_EQ(Capcode(5), "");
    EXPECT_EQ(form->Table.RateCode[5], kRateSlow);
    EXPECT_EQ(form->Rategrp->ItemIndex(), 0);
}

TEST_F(DeviceButtonsTest, FailedLoadKeepsWhatCameAndLeavesTheScreenAlone) {
    ShowId(7);
    TypeOver(*form->Msgtxt, "Old text");
    // The record for the shown ID arrives, then the dump breaks off inside the next record.
    Load(kReady + DumpRecord("007", '2', "7654321", " New ") + Incoming::bytes("\x01" "008" "2" "123"));
    EXPECT_EQ(status.texts.back(), "Error receiving data ");
    // Record 7 is kept in the table while the screen keeps the typed text; record 8 never
    // completed, so its rate stays not set.
    EXPECT_EQ(PagerText(7), " New ");
    EXPECT_EQ(form->Msgtxt->Text(), "Old text");
    EXPECT_EQ(form->Table.RateCode[8], kRateNotSet);
}

struct BadIdCase {
    const char* name;
    std::string idtxt;
    std::string message;
};
void PrintTo(const BadIdCase& c, std::ostream* out) { *out << c.name; }

class BadIdAtRefreshTest : public DeviceButtonsTest, public ::testing::WithParamInterface<BadIdCase> {};

TEST_P(BadIdAtRefreshTest, RaisesAfterTheDataAreInAndKeepsThem) {
    // The box holds a bad ID while the load runs, so the refresh after the dump fails on it.
    TypeOver(*form->IDtxt, GetParam().idtxt);
    boxes.shown.clear();  // typing into the ID box raised already

    Load(kReady + DumpRecord("009", '1', "9999999", "Nine") + kEot);

    EXPECT_EQ(status.texts.back(), "Data received from Device ");
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{ErrorBox(GetParam().message)}));
    // The dump is in the table even though the refresh raised afterwards.
    EXPECT_EQ(form->Table.RateCode[9], kRateFast);
    EXPECT_EQ(Capcode(9), "9999999");
    EXPECT_EQ(PagerText(9), "Nine");
}

INSTANTIATE_TEST_SUITE_P(IdBox, BadIdAtRefreshTest,
                         ::testing::Values(BadIdCase{"Empty", "", "'' is not a valid integer value."},
                                           BadIdCase{"Letters", "a", "'a' is not a valid integer value."},
                                           BadIdCase{"OutOfRange", "300",
                                                     "'300' is not a valid transmitter ID (0 to 255)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Send: the system boxes ----------------------------------------------------------------

struct ConversionCase {
    const char* name;
    const char* box;
    std::string text;
    std::string message;
};
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class SendConversionTest : public DeviceButtonsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(SendConversionTest, BoxThatIsNoIntegerRaisesAfterTheRecordsWithNothingOfTheSystemRecordSent) {
    EditRecord(3, "42", "Gate");
    // The box is found by the name the case gives, so one test covers all three system boxes.
    TypeOver(form->FindAs<vcl::TEdit>(GetParam().box), GetParam().text);
    boxes.shown.clear();

    Send(kReady + kAck);

    // Capcode "42" goes out padded to seven digits, "0000042".
    const std::string record = "\x01" "003" "\x02" "4" "0000042" "Gate" "\x04\r";
    // The record is sent and acknowledged before the bad box is read, so the error comes after the
    // record and the status stays at Connected.
    EXPECT_EQ(serial.sent(), "\r" + record);  // the handshake, the record, and no ENQ
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{ErrorBox(GetParam().message)}));
    EXPECT_EQ(status.texts.back(), "Connected to Device ");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SendConversionTest,
    ::testing::Values(ConversionCase{"SysTxtEmpty", "SysTxt", "", "'' is not a valid integer value."},
                      ConversionCase{"FltTxtLetters", "FltTxt", "3h", "'3h' is not a valid integer value."},
                      ConversionCase{"Lev2TxtBlank", "Lev2Txt", " ", "' ' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceButtonsTest, ValueThatDoesNotFitIsRefusedBeforeAnySerialCall) {
    EditRecord(3, "42", "Gate");
    // "300" is an integer but not from 0 to 255; the range check runs before check or open, so
    // nothing is called and no status is painted.
    TypeOver(*form->SysTxt, "300");
    Click(Button::Send);
    EXPECT_TRUE(serial.calls().empty());
    EXPECT_EQ(boxes.shown,
              (std::vector<ShownBox>{PlainBox("Nothing was sent to the device:\nSystem ID 300 is not from 0 to 255")}));
    EXPECT_TRUE(status.texts.empty());
}

// Typing cannot put a control character into a text, but a load can.
TEST_F(DeviceButtonsTest, LoadedTextWithAControlCharacterIsRefusedBeforeAnySerialCall) {
    // The byte 0x06 is the third character of "AB\x06CD", so the message gives position 3,
    // counting from 1.
    Load(kReady + DumpRecord("008", '2', "8888888", "AB\x06" "CD") + kEot);
    const std::size_t loadCalls = serial.calls().size();
    Click(Button::Send);
    // The send refused the table without a single new serial call.
    EXPECT_EQ(serial.calls().size(), loadCalls);
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{PlainBox(
                               "Nothing was sent to the device:\nTransmitter ID 008: the text holds the control "
                               "character ACK (0x06) at position 3, which cannot be sent")}));
    EXPECT_EQ(status.texts.back(), "Data received from Device ");
}

TEST_F(DeviceButtonsTest, UnacknowledgedRecordEndsTheSendWithItsId) {
    EditRecord(17, "1", "A");
    // NAK in place of the first record's ACK; the status names the ID as three digits, "017".
    Send(kReady + Incoming::bytes("\x15"));
    EXPECT_EQ(status.texts.back(), "Error processing id 017");
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace telvora::testing
