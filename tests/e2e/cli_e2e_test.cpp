// telvora-cli as an installer runs it: the real executable, the real tarvikhf32 library on a
// pseudo-terminal, and the real telvora-sim, whose state file is the device's memory.
// A test that expects an answer keeps the library's receive timeout of two seconds, so a busy
// machine (a simulator waiting for the disk to save its state before it acknowledges) cannot
// turn a slow answer into a failure; the one that waits for silence shortens it through
// TARVIKHF32_TIMEOUT_UNIT_MS.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "cli_process.h"
#include "config/config_file.h"
#include "config/config_json.h"
#include "link/testing/sim_device.h"

namespace telvora::testing {
namespace {

namespace fs = std::filesystem;
using config::SiteConfig;
using config::Transmitter;
using ::testing::HasSubstr;
using ::testing::Not;

// Exit statuses the tests expect from telvora-cli; a usage error is compared below as the bare
// number 2.
enum Exit { kOk = 0, kDifferent = 1, kBadFile = 3, kPortError = 4, kNoDevice = 5, kReceiveError = 6,
            kRecordRefused = 7, kVerifyMismatch = 8, kInterrupted = 130 };

// Reads the whole file as bytes; when the file cannot be opened the result is an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// What the device held before the tests change it.
SiteConfig deviceMemory() {
    // The records cover the first and the last ID (0 and 255), a disabled one with rate 0, and a
    // text holding the byte 0xFC and double quotes, whose printed form the diff test checks.
    SiteConfig site;
    site.systemId = 12;
    site.faultInterval = 3;
    site.level1 = "1234567";
    site.level2 = "2222222";
    site.transmitters[0] = Transmitter{4, "0000100", "Main entrance"};
    site.transmitters[7] = Transmitter{0, "1234567", "Front door"};  // disabled
    site.transmitters[42] = Transmitter{1, "0000042", "T\xfcr, \"Nord\""};
    site.transmitters[255] = Transmitter{2, "7654321", "Last one"};
    return site;
}

// A configuration of count records from ID 0 up, each with its own full-length text.
SiteConfig manyRecords(int count, const std::string& mark) {
    // Level 2 is left unset; after a send of this configuration the device saves it as "0000000",
    // as the backup test expects.
    SiteConfig site;
    site.systemId = 200;
    site.faultInterval = 24;
    site.level1 = "7777777";
    for (int id = 0; id < count; ++id) {
        std::string text = mark + " " + std::to_string(id);
        // Every text is padded with dots to kMaxTextLength. For example, mark "New" and ID 1 give
        // "New 1" followed by dots, which the dry-run test expects as 25 characters.
        text.resize(config::kMaxTextLength, '.');
        std::string capcode = std::to_string(1000 + id);
        // Zero-pads to seven digits. For example, ID 42 gives 1042, which becomes "0001042". Rate
        // 4 goes to each ID divisible by 3 and rate 2 to the rest.
        capcode.insert(0, 7 - capcode.size(), '0');
        site.transmitters[static_cast<std::size_t>(id)] = Transmitter{id % 3 == 0 ? 4 : 2, capcode, text};
    }
    return site;
}

// Each test gets a fresh temporary directory that holds the simulator's state file, the serial
// trace and the CLI's state home. environment_ is passed to every CLI run the test makes.
class CliE2E : public ::testing::Test {
protected:
    CliE2E() {
        std::string pattern = (fs::temp_directory_path() / "telvora-cli-e2e-XXXXXX").string();
        // mkdtemp fills in the X's of pattern in place and returns the name of the directory it
        // created.
        dir_ = ::mkdtemp(pattern.data());
        // Backups land under backups() through XDG_STATE_HOME. The serial library writes its trace
        // to trace(), so whether that file exists tells if a port was ever opened.
        environment_ = {{"XDG_STATE_HOME", (dir_ / "state").string()},
                        {"TARVIKHF32_TRACE", trace().string()}};
    }
    ~CliE2E() override {
        // The simulator is stopped before the directory holding its state file is removed.
        device_.reset();
        fs::remove_all(dir_);
    }

    void StartDevice(const SiteConfig& memory, std::vector<std::string> faults = {}, std::uint32_t baud = 0) {
        // The state file is written before the simulator starts, because the simulator uses it as
        // the device's memory.
        config::replaceFile(stateFile(), config::formatSiteConfig(memory));
        // A second call replaces the running simulator, because emplace destroys the old one
        // first.
        device_.emplace(link::testing::SimDeviceOptions{.executable = TELVORA_SIM_EXECUTABLE,
                                                        .stateFile = stateFile(),
                                                        .faults = std::move(faults),
                                                        .baud = baud});
        // Points the CLI's COM1 at the simulator's pseudo-terminal.
        environment_["TARVIKHF32_COM1"] = device_->portPath();
    }

    CliRun Cli(const std::vector<std::string>& args, const CliSignal& signal = {}) {
        return runCli(args, environment_, signal);
    }

    // What the device remembers once it has dealt with everything sent to it: it answers a
    // handshake only after the bytes before it, and saves before it answers.
    SiteConfig DeviceMemory() {
        // The port is switched to raw mode so the lone carriage return goes out unchanged and the
        // reply is read byte for byte.
        const int fd = ::open(device_->portPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        ::tcgetattr(fd, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(fd, TCSANOW, &settings);
        EXPECT_EQ(::write(fd, "\r", 1), 1);
        std::string reply;
        pollfd watched{fd, POLLIN, 0};
        // Stops once six bytes have arrived, after five seconds without data, or on end of file or
        // error. Any reply other than "READY\r" fails the expectation, but the state file is still
        // read.
        while (reply.size() < 6 && ::poll(&watched, 1, 5000) == 1) {
            char buffer[16];
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count <= 0) break;
            reply.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(fd);
        EXPECT_EQ(reply, "READY\r");
        return config::loadSiteConfig(stateFile());
    }

    // Writes site as JSON into the test directory, in the format the simulator's state file uses,
    // and returns its path.
    fs::path file(const std::string& name, const SiteConfig& site) {
        const fs::path path = dir_ / name;
        config::replaceFile(path, config::formatSiteConfig(site));
        return path;
    }
    fs::path stateFile() const { return dir_ / "device.json"; }
    fs::path trace() const { return dir_ / "serial-trace.log"; }
    fs::path backups() const { return dir_ / "state" / "telvora" / "backups"; }

    fs::path dir_;
    std::map<std::string, std::string> environment_;
    std::optional<link::testing::SimDevice> device_;
};

// The saved file must match the state file byte for byte, so the CLI writes the same JSON that
// formatSiteConfig produces. The four records counted include the disabled ID 7.
TEST_F(CliE2E, LoadToAFileEqualsTheSimulatorsState) {
    StartDevice(deviceMemory());
    const CliRun run = Cli({"load", "--com", "1", "-o", (dir_ / "site.json").string()});
    EXPECT_EQ(run.exitStatus, kOk) << run.err;
    EXPECT_EQ(config::loadSiteConfig(dir_ / "site.json"), deviceMemory());
    EXPECT_EQ(readFile(dir_ / "site.json"), readFile(stateFile()));
    EXPECT_THAT(run.err, HasSubstr("loaded 4 records"));
}

TEST_F(CliE2E, ASentAndVerifiedFileLeavesTheDeviceEqualToItAndTheBackupEqualToTheDeviceBefore) {
    SiteConfig before = deviceMemory();
    // The extra record 200 makes the device before the send differ from both the file and
    // deviceMemory(), so the backup can only equal what the device held.
    before.transmitters[200] = Transmitter{4, "0000200", "Gone soon"};
    StartDevice(before);
    SiteConfig site = deviceMemory();
    site.systemId = 99;
    // The file re-enables 7, adds a disabled 8 and replaces 200, so the check covers enabling,
    // disabling and overwriting.
    site.transmitters[7] = Transmitter{2, "1234567", "Front door"};  // enabled again
    site.transmitters[8] = Transmitter{0, "0000008", "Off"};
    site.transmitters[200] = Transmitter{1, "0000201", "Replaced"};
    const CliRun run = Cli({"send", file("site.json", site).string(), "--com", "1", "--verify"});

    EXPECT_EQ(run.exitStatus, kOk) << run.err;
    EXPECT_THAT(run.err, HasSubstr("verified: the device holds what was sent"));
    EXPECT_EQ(DeviceMemory(), site);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(backups())) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // The backup name is a local date and time without separators in the time, followed by the
    // port.
    EXPECT_THAT(kept[0].filename().string(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{6}-COM1\\.json"));
    EXPECT_EQ(config::loadSiteConfig(kept[0]), before);
}

// The second backup is the device after the first send. Records the file lacks (7, 42, 255) stay
// on the device, and the system fields take the file's values.
TEST_F(CliE2E, EverySendKeepsItsOwnBackup) {
    StartDevice(deviceMemory());
    const fs::path site = file("site.json", manyRecords(3, "New"));
    EXPECT_EQ(Cli({"send", site.string(), "--com", "1"}).exitStatus, kOk);
    EXPECT_EQ(Cli({"send", site.string(), "--com", "1"}).exitStatus, kOk);
    std::vector<SiteConfig> kept;
    for (const auto& entry : fs::directory_iterator(backups())) kept.push_back(config::loadSiteConfig(entry.path()));
    ASSERT_EQ(kept.size(), 2u);
    // One is the device before the first send, the other the device after it.
    SiteConfig afterFirst = deviceMemory();
    for (int id = 0; id < 3; ++id) afterFirst.transmitters[id] = manyRecords(3, "New").transmitters[id];
    afterFirst.systemId = 200;
    afterFirst.faultInterval = 24;
    afterFirst.level1 = "7777777";
    afterFirst.level2 = "0000000";
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre(deviceMemory(), afterFirst));
}

// The file holds only IDs 0 and 1, so a verify that reads the device back finds 7, 42 and 255 only
// on the device. With --no-backup, not even the backup directory is created.
TEST_F(CliE2E, VerifyNamesRecordsTheFileDoesNotHave) {
    StartDevice(deviceMemory());
    const CliRun run = Cli({"send", file("site.json", manyRecords(2, "New")).string(), "--com", "1", "--verify",
                            "--no-backup"});
    EXPECT_EQ(run.exitStatus, kVerifyMismatch);
    EXPECT_THAT(run.out, HasSubstr("Transmitter ID 042: only in the device"));
    EXPECT_THAT(run.out, HasSubstr("Transmitter ID 255: only in the device"));
    EXPECT_FALSE(fs::exists(backups()));
}

TEST_F(CliE2E, ANakInTheMiddleEndsWithTheRefusedRecordsStatusAndNamesTheLastAcknowledgedId) {
    // The simulator refuses ID 17 and starts from an empty memory, so what it holds afterwards
    // shows exactly which records were taken.
    StartDevice(SiteConfig{}, {"nak-id=17"});
    const CliRun run = Cli({"send", file("site.json", manyRecords(30, "New")).string(), "--com", "1", "--no-backup"});
    EXPECT_EQ(run.exitStatus, kRecordRefused);
    EXPECT_THAT(run.err, HasSubstr("did not acknowledge Transmitter ID 017 (Error processing id 017)"));
    EXPECT_THAT(run.err, HasSubstr("the last acknowledged ID: 016; acknowledged: IDs 000-016 (17 records)"));
    // The system fields stay at their defaults, so the system record never took effect after the
    // refusal.
    SiteConfig expected;
    for (int id = 0; id < 17; ++id) expected.transmitters[id] = manyRecords(30, "New").transmitters[id];
    EXPECT_EQ(DeviceMemory(), expected);
}

// Ctrl-C in the middle of a send at the device's line rate: the send stops between two
// records, and the device holds exactly the records it acknowledged.
TEST_F(CliE2E, SigintInTheMiddleOfASendLeavesTheDeviceHoldingExactlyTheAcknowledgedRecords) {
    // Sending all 256 full-length records at 9600 baud is slow enough for the signal to land in
    // the middle of the send.
    const SiteConfig old = manyRecords(256, "Old");
    const SiteConfig site = manyRecords(256, "New");
    StartDevice(old, {}, 9600);
    // SIGINT goes out once standard error reports 25 records sent. That means IDs 0 to 24 were
    // already acknowledged, which is why the last ID must be at least 24, while a value below 255
    // shows the send did not finish.
    const CliRun run = Cli({"send", file("site.json", site).string(), "--com", "1", "--no-backup"},
                           CliSignal{"25 of 256 records sent", SIGINT});
    EXPECT_EQ(run.exitStatus, kInterrupted) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.err, match, std::regex("acknowledged IDs 000-([0-9]{3}) \\(([0-9]+) records\\)")))
        << run.err;
    // match[1] is the last acknowledged ID, as three digits.
    const int last = std::stoi(match[1]);
    EXPECT_GE(last, 24);
    EXPECT_LT(last, 255);
    SiteConfig expected = old;
    for (int id = 0; id <= last; ++id) expected.transmitters[id] = site.transmitters[id];
    EXPECT_EQ(DeviceMemory(), expected);  // no record of a later ID, no system record
}

TEST_F(CliE2E, DeviceFailuresHaveTheirExitStatus) {
    // With a unit of 250 ms, the silent device is detected in about half a second. The setting
    // stays for the rest of this test, which then expects only failures.
    environment_["TARVIKHF32_TIMEOUT_UNIT_MS"] = "250";  // silence is found in half a second
    StartDevice(deviceMemory(), {"silent"});
    CliRun run = Cli({"load", "--com", "1"});
    EXPECT_EQ(run.exitStatus, kNoDevice);
    EXPECT_THAT(run.err, HasSubstr("no device answered on COM1"));

    // Restarts the simulator with a dump that stops after two records. The output file must not be
    // created from a partial load.
    StartDevice(deviceMemory(), {"stop-dump=2"});
    run = Cli({"load", "--com", "1", "-o", (dir_ / "partial.json").string()});
    EXPECT_EQ(run.exitStatus, kReceiveError);
    EXPECT_FALSE(fs::exists(dir_ / "partial.json"));

    // Points COM1 at a path that does not exist while the simulator still runs, so the port itself
    // fails to open.
    environment_["TARVIKHF32_COM1"] = (dir_ / "no-such-port").string();
    run = Cli({"send", file("site.json", deviceMemory()).string(), "--com", "1"});
    EXPECT_EQ(run.exitStatus, kPortError);
    EXPECT_THAT(run.err, HasSubstr("did not open: Init Port Error -3: no such device"));
    EXPECT_THAT(run.err, HasSubstr("nothing was sent"));
}

// One malformed file: the case name, the bytes written to bad.json, and the message expected after
// "<path>: ".
struct BadFile {
    const char* name;
    std::string contents;
    std::string message;
};
// Makes gtest print only the case name, not the whole struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadFileE2E : public CliE2E, public ::testing::WithParamInterface<BadFile> {};

// Refused before the port is opened: the trace the serial library would write stays absent
// and the device keeps what it held.
TEST_P(BadFileE2E, IsRefusedWithItsMessageAndNoSerialTraffic) {
    // The simulator runs, so DeviceMemory() can confirm its memory is untouched.
    StartDevice(deviceMemory());
    const fs::path path = dir_ / "bad.json";
    // The "Missing" case writes an empty file rather than none.
    std::ofstream(path, std::ios::binary) << GetParam().contents;
    // --verify is passed as well, and the file is still refused with kBadFile.
    const CliRun run = Cli({"send", path.string(), "--com", "1", "--verify"});
    EXPECT_EQ(run.exitStatus, kBadFile);
    EXPECT_THAT(run.err, HasSubstr(path.string() + ": " + GetParam().message));
    EXPECT_THAT(run.err, HasSubstr("nothing was sent"));
    // On failure, prints the trace that was written, showing what went over the line.
    EXPECT_FALSE(fs::exists(trace())) << readFile(trace());
    EXPECT_FALSE(fs::exists(backups()));
    EXPECT_EQ(DeviceMemory(), deviceMemory());
}

// Opens a transmitters array for cases with one record, which is why their messages name
// transmitters[0].
const std::string kRecordsOpen = R"({"version": 1, "transmitters": [)";

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileE2E,
    ::testing::Values(
        BadFile{"NewerVersion", R"({"version": 2})", "version: this file is of format version 2"},
        BadFile{"NotJson", "{\"system_id\": 1,", "not valid JSON"},
        BadFile{"Missing", "", "not valid JSON"},
        BadFile{"SystemIdOutOfRange", R"({"version": 1, "system_id": 256})", "system_id: must be between 0 and 255"},
        BadFile{"NumberBeyondRange", R"({"version": 1, "fault_interval": 1e400})", "fault_interval: the number cannot be read"},
        BadFile{"LongText", kRecordsOpen + R"({"id": 3, "rate": 4, "capcode": "0000003", "text": "abcdefghijklmnopqrstuvwxyz"}]})",
                "transmitters[0].text: must be 1 to 25 characters, got 26"},
        BadFile{"ControlCharacter", kRecordsOpen + R"({"id": 3, "rate": 4, "capcode": "0000003", "text": "A\u0001B"}]})",
                "Transmitter ID 003: the text holds the control character SOH (0x01) at position 2"},
        BadFile{"ShortCapcode", kRecordsOpen + R"({"id": 3, "rate": 4, "capcode": "42", "text": "x"}]})",
                "transmitters[0].capcode: must be seven digits, got \"42\""},
        BadFile{"DisabledWithRate", kRecordsOpen + R"({"id": 3, "disabled": true, "rate": 4, "capcode": "0000003", "text": "x"}]})",
                "transmitters[0].disabled: a disabled transmitter has rate 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliE2E, BadCsvRowsAreRefusedWithTheirLineNumbersAndNothingIsWritten) {
    const fs::path csv = dir_ / "site.csv";
    std::ofstream(csv) << "id,disabled,rate,capcode,text\n1,0,4,0000001,Fine\n2,0,7x,0000002,Bad rate\n"
                          "3,0,4,0000003,\"Unclosed\n";
    const CliRun run = Cli({"import-csv", csv.string(), "-o", (dir_ / "out.json").string()});
    EXPECT_EQ(run.exitStatus, kBadFile);
    EXPECT_THAT(run.err, HasSubstr(csv.string() + ": line 3: rate: must be a number from 0 to 9, got \"7x\""));
    EXPECT_THAT(run.err, HasSubstr(csv.string() + ": line 4: a quoted field is not closed"));
    EXPECT_THAT(run.err, HasSubstr("nothing was written"));
    // No JSON is written when any row is bad, and no port is touched.
    EXPECT_FALSE(fs::exists(dir_ / "out.json"));
    EXPECT_FALSE(fs::exists(trace()));
}

TEST_F(CliE2E, CsvRoundTripThroughTheProgramKeepsTheConfiguration) {
    const fs::path site = file("site.json", deviceMemory());
    ASSERT_EQ(Cli({"export-csv", site.string(), "-o", (dir_ / "site.csv").string()}).exitStatus, kOk);
    // Without -o, the imported configuration is written to standard output, which must parse back
    // to the whole of deviceMemory().
    const CliRun run = Cli({"import-csv", (dir_ / "site.csv").string(), "--base", site.string()});
    EXPECT_EQ(run.exitStatus, kOk) << run.err;
    EXPECT_EQ(config::parseSiteConfig(run.out), deviceMemory());
}

TEST_F(CliE2E, DiffOfAFileAndTheDevice) {
    StartDevice(deviceMemory());
    const fs::path same = file("same.json", deviceMemory());
    // "com:1" names the device as the second side. Equal sides print nothing and exit 0.
    CliRun run = Cli({"diff", same.string(), "com:1"});
    EXPECT_EQ(run.exitStatus, kOk) << run.err;
    EXPECT_EQ(run.out, "");

    SiteConfig changed = deviceMemory();
    changed.level2 = "0000000";
    changed.transmitters[42]->text = "Tor";
    run = Cli({"diff", file("changed.json", changed).string(), "com:1"});
    EXPECT_EQ(run.exitStatus, kDifferent);
    // Each line reads file value -> device value, and the file's "0000000" is shown as unset. The
    // device text's byte 0xFC comes out as the UTF-8 bytes C3 BC, and each quote as \x22.
    EXPECT_EQ(run.out,
              "Level 2 capcode: unset -> 2222222\nTransmitter ID 042: text \"Tor\" -> \"T\xc3\xbcr, \\x22Nord\\x22\"\n");

    // COM9 is outside 1 to 4, so it is a usage error with status 2.
    EXPECT_EQ(Cli({"diff", same.string(), "com:9"}).exitStatus, 2);
}

TEST_F(CliE2E, DryRunOpensNothingAndPrintsWhatWouldGo) {
    StartDevice(deviceMemory());
    // The simulator runs, so a port the dry run wrongly opened would leave a trace file behind.
    const CliRun run = Cli({"send", file("site.json", manyRecords(2, "New")).string(), "--com", "1", "--dry-run"});
    EXPECT_EQ(run.exitStatus, kOk) << run.err;
    // The text is "New 1" plus dots to 25 characters, as built by manyRecords.
    EXPECT_THAT(run.out, HasSubstr("Transmitter ID 001: rate 2, capcode 0001001, text \"New 1...................."
                                   "\" (40 bytes)"));
    EXPECT_THAT(run.out, HasSubstr("Would send 2 records and the system record to COM1"));
    EXPECT_FALSE(fs::exists(trace()));
}

// Every sub-command's help goes to standard output with exit 0 and describes its exit statuses.
TEST_F(CliE2E, HelpOnEverySubCommandAndVersion) {
    for (const char* command : {"load", "send", "diff", "export-csv", "import-csv", "ports"}) {
        const CliRun run = Cli({command, "--help"});
        EXPECT_EQ(run.exitStatus, kOk) << command;
        EXPECT_THAT(run.out, HasSubstr("Usage: telvora-cli " + std::string(command))) << command;
        EXPECT_THAT(run.out, HasSubstr("Exit status:")) << command;
    }
    EXPECT_THAT(Cli({"--version"}).out, ::testing::MatchesRegex("telvora-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(Cli({"load"}).exitStatus, 2);              // --com is required
    EXPECT_EQ(Cli({"load", "--com", "5"}).exitStatus, 2);  // 1 to 4
    EXPECT_EQ(Cli({}).exitStatus, 2);
}

}  // namespace
}  // namespace telvora::testing
