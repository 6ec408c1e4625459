/*
 * Tests the device state file code: formatState and parseState must round-trip any DeviceState,
 * and parseState must reject bad JSON with a message that names the key and the rule broken.
 * loadStateFile and saveStateFile are tested against a real directory. Each StateFileOnDisk test
 * gets its own TempDir, so tests share no files. sampleState is the reference state for both the
 * in-memory and the on-disk round trips. A default DeviceState is the expected result for a
 * missing file and supplies the value of any key left out.
 */
#include "sim/state_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace telvora::sim {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Owns a fresh, uniquely named directory under the system temp directory for the life of one
// object; the destructor deletes it with everything inside, so a fixture holding one leaves
// nothing behind.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "telvora-sim-test-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place and creates the directory, which is why
        // the pattern is a mutable std::string passed through data().
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads the whole file as raw bytes; binary mode keeps line endings and high bytes exactly as
// stored, so two reads can be compared byte for byte.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Writes contents verbatim, replacing any existing file; used to plant hand-written JSON that
// saveStateFile would never produce.
void writeFile(const fs::path& path, std::string_view contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Sits at the edges of the ranges: system ID 255, the lowest and highest seven-digit levels, slots
// 0 and 255, and a text of only spaces. The last text skips 0x04 and holds \n but no \r, because
// parseState refuses NUL, EOT and CR.
DeviceState sampleState() {
    DeviceState state;
    state.systemId = 255;
    state.faultInterval = 45;
    state.level1 = "0000001";
    state.level2 = "9999999";
    state.transmitters[0] = {true, 0, "0000000", "            "};
    state.transmitters[7] = {true, 2, "1234567", "Front door"};
    // Every byte a text may hold survives the file: controls, Latin-1 and 0xFF.
    state.transmitters[255] = {true, 9, "7654321", "T\xfcr \x01\x02\x03\x05\n\t\"\\\x7f\x80\xff"};
    return state;
}

// The default state must round-trip as well, so formatState output for an empty device must be
// accepted by parseState.
TEST(StateFile, FormatThenParseGivesTheSameState) {
    EXPECT_EQ(parseState(formatState(sampleState())), sampleState());
    EXPECT_EQ(parseState(formatState(DeviceState{})), DeviceState{});
}

TEST(StateFile, ReadsTheDocumentedSchema) {
    const DeviceState state = parseState(R"({
        "system_id": 12, "fault_interval": 3, "level1": "1234567", "level2": "0000000",
        "transmitters": [{"id": 7, "rate": 2, "capcode": "1234567", "text": "Front door"},
                         {"id": 3, "rate": 4, "capcode": "0000003", "text": "T\u00fcr"}]})");
    // level2 is not set here although the JSON gives "0000000", so the test only passes if a
    // default DeviceState already holds that value.
    DeviceState expected;
    expected.systemId = 12;
    expected.faultInterval = 3;
    expected.level1 = "1234567";
    expected.transmitters[7] = {true, 2, "1234567", "Front door"};
    expected.transmitters[3] = {true, 4, "0000003", "T\xfcr"};
    EXPECT_EQ(state, expected);
}

// A file holding only some keys is valid: every key left out keeps the value a default DeviceState
// has.
TEST(StateFile, LeftOutKeysKeepTheEmptyDevicesValues) {
    DeviceState expected;
    expected.systemId = 9;
    EXPECT_EQ(parseState(R"({"system_id": 9})"), expected);
}

// One rejected input: name becomes the test name, json is passed to parseState and message must
// appear somewhere in the error text.
struct BadStateCase {
    const char* name;
    const char* json;
    const char* message;  // part of the error message
};

// Makes gtest print only the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const BadStateCase& c, std::ostream* os) { *os << c.name; }

class BadStates : public testing::TestWithParam<BadStateCase> {};

// Passes only if parseState throws StateFileError; an exception of any other type is not caught
// here and fails the test.
TEST_P(BadStates, AreRefusedWithAClearMessage) {
    try {
        parseState(GetParam().json);
        FAIL() << "accepted " << GetParam().json;
    } catch (const StateFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// Messages start with the key path, such as transmitters[1].id, then give the rule. Each limit is
// probed one step past its edge: 256 for IDs, 10 for rates, six digits for levels, 26 characters
// for text. SystemIdHuge shows that a number too big for a signed 64-bit integer still gives a
// range error, not a JSON error.
INSTANTIATE_TEST_SUITE_P(
    StateFile, BadStates,
    testing::Values(
        BadStateCase{"Empty", "", "not valid JSON"},
        BadStateCase{"Truncated", R"({"system_id": 1)", "not valid JSON"},
        BadStateCase{"TopLevelArray", "[]", "top level must be a JSON object"},
        BadStateCase{"UnknownKey", R"({"systemid": 1})", "unknown key \"systemid\""},
        BadStateCase{"SystemIdText", R"({"system_id": "12"})", "system_id: must be an integer"},
        BadStateCase{"SystemId256", R"({"system_id": 256})", "system_id: must be between 0 and 255"},
        BadStateCase{"SystemIdHuge", R"({"system_id": 18446744073709551615})", "system_id: must be between"},
        BadStateCase{"FaultNegative", R"({"fault_interval": -1})", "fault_interval: must be between 0 and 255"},
        BadStateCase{"FaultFraction", R"({"fault_interval": 2.5})", "fault_interval: must be an integer"},
        BadStateCase{"LevelSixDigits", R"({"level1": "123456"})", "level1: must be seven digits"},
        BadStateCase{"LevelLetter", R"({"level2": "12345A7"})", "level2: must be seven digits"},
        BadStateCase{"LevelNumber", R"({"level2": 1234567})", "level2: must be a string"},
        BadStateCase{"TransmittersObject", R"({"transmitters": {}})", "transmitters: must be an array"},
        BadStateCase{"TransmitterNotObject", R"({"transmitters": [7]})", "transmitters[0]: must be an object"},
        BadStateCase{"Id256", R"({"transmitters": [{"id": 256, "rate": 2, "capcode": "1234567", "text": "x"}]})",
                     "transmitters[0].id: must be between 0 and 255"},
        BadStateCase{"DuplicateId",
                     R"({"transmitters": [{"id": 1, "rate": 2, "capcode": "1234567", "text": "x"},
                                          {"id": 1, "rate": 2, "capcode": "1234567", "text": "y"}]})",
                     "transmitters[1].id: ID 1 appears twice"},
        BadStateCase{"Rate10", R"({"transmitters": [{"id": 1, "rate": 10, "capcode": "1234567", "text": "x"}]})",
                     "transmitters[0].rate: must be between 0 and 9"},
        BadStateCase{"CapcodeShort", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "42", "text": "x"}]})",
                     "transmitters[0].capcode: must be seven digits"},
        BadStateCase{"TextEmpty", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": ""}]})",
                     "transmitters[0].text: must be 1 to 25 characters"},
        BadStateCase{"Text26",
                     R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567",
                                           "text": "abcdefghijklmnopqrstuvwxyz"}]})",
                     "transmitters[0].text: must be 1 to 25 characters, got 26"},
        BadStateCase{"TextEuroSign",
                     R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": "5 \u20ac"}]})",
                     "transmitters[0].text: holds a character above U+00FF"},
        BadStateCase{"TextCr", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": "a\rb"}]})",
                     "transmitters[0].text: must not hold NUL, EOT (U+0004) or CR"},
        BadStateCase{"MissingText", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567"}]})",
                     "transmitters[0]: missing key \"text\""}),
    [](const auto& info) { return std::string(info.param.name); });

// dir_ is declared before file_, so it is constructed first and file_ can be built from the
// existing directory path.
class StateFileOnDisk : public testing::Test {
protected:
    TempDir dir_;
    fs::path file_ = dir_.path() / "device.json";
};

// A file that does not exist is not an error: loading yields the default state.
TEST_F(StateFileOnDisk, MissingFileIsTheEmptyDevice) {
    EXPECT_EQ(loadStateFile(file_), DeviceState{});
}

TEST_F(StateFileOnDisk, SaveThenLoadGivesTheSameState) {
    saveStateFile(file_, sampleState());
    EXPECT_EQ(loadStateFile(file_), sampleState());
}

// Load errors wrap the parse message together with the file path, so both must appear in what().
TEST_F(StateFileOnDisk, BadFileNamesThePathAndTheProblem) {
    writeFile(file_, R"({"system_id": 300})");
    try {
        loadStateFile(file_);
        FAIL() << "accepted a System ID of 300";
    } catch (const StateFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file_.string()));
        EXPECT_THAT(error.what(), HasSubstr("system_id: must be between 0 and 255"));
    }
}

// A directory at the path must be refused, not treated like a missing file.
TEST_F(StateFileOnDisk, DirectoryInPlaceOfTheFileIsAnError) {
    fs::create_directory(file_);
    try {
        loadStateFile(file_);
        FAIL() << "accepted a directory";
    } catch (const StateFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("is not a regular file"));
    }
}

TEST_F(StateFileOnDisk, SaveReplacesTheFileAsAWholeAndLeavesNoTemporaryFile) {
    saveStateFile(file_, DeviceState{});
    const std::string before = readFile(file_);
    // A reader that opened the old file keeps reading the old state, complete: the new one
    // was written elsewhere and renamed over it, not written into it.
    std::ifstream reader(file_, std::ios::binary);

    saveStateFile(file_, sampleState());

    std::ostringstream seenByReader;
    seenByReader << reader.rdbuf();
    // The stream opened before the second save still reads the first save's bytes, because
    // renaming over a path leaves an already open file unchanged on POSIX.
    EXPECT_EQ(seenByReader.str(), before);
    EXPECT_EQ(loadStateFile(file_), sampleState());
    // Exactly one entry, device.json, means the temporary file written before the rename is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Saving must fail when the parent directory is absent, and must not create it.
TEST_F(StateFileOnDisk, SaveIntoAMissingDirectoryThrowsAndCreatesNothing) {
    const fs::path nowhere = dir_.path() / "missing" / "device.json";
    EXPECT_THROW(saveStateFile(nowhere, sampleState()), StateFileError);
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
}  // namespace telvora::sim
