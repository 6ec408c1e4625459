// The sub-commands' exit statuses where standard output cannot take what they print: a full
// disk or a closed pipe is a file that could not be written, never a success.

#include "cli/commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/exit_codes.h"
#include "config/config_file.h"
#include "config/config_json.h"
#include "link/testing/fake_serial_service.h"

namespace telvora::cli {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Standard output on a full disk: every byte refused.
class RefusingBuffer final : public std::streambuf {
protected:
    // No put area is set, so each character reaches overflow, and returning eof refuses it. The
    // ostream then fails on its first write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

class CommandOutput : public testing::Test {
protected:
    CommandOutput() {
        std::string pattern = (fs::temp_directory_path() / "telvora-cli-commands-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the pattern with a new, unique directory name.
        dir_ = ::mkdtemp(pattern.data());
        config::SiteConfig site;
        // a.json holds transmitter 1. b.json also holds transmitter 2, so diff has output to
        // print. site.csv holds the same record as a.json in CSV form.
        site.transmitters[1] = config::Transmitter{4, "0000001", "One"};
        config::replaceFile(file("a.json"), config::formatSiteConfig(site));
        site.transmitters[2] = config::Transmitter{2, "0000002", "Two"};
        config::replaceFile(file("b.json"), config::formatSiteConfig(site));
        config::replaceFile(file("site.csv"), "id,disabled,rate,capcode,text\r\n1,0,4,0000001,One\r\n");
    }
    // Removes the directory and every file the tests wrote into it.
    ~CommandOutput() override { fs::remove_all(dir_); }

    fs::path file(const char* name) const { return dir_ / name; }

    // Runs command with standard output refusing every byte.
    int RunRefused(const std::function<int(Streams&, DeviceContext&)>& command) {
        RefusingBuffer full;
        std::ostream out(&full);
        Streams streams{out, err};
        DeviceContext device{serial, err, false, {}};
        // Standard output refuses every byte, while errors go to the captured err stream.
        return command(streams, device);
    }

    fs::path dir_;
    std::ostringstream err;
    link::testing::FakeSerialService serial;
};

TEST_F(CommandOutput, EveryCommandThatPrintsADocumentFailsWhenItCannotBeWritten) {
    const struct {
        const char* name;
        std::function<int(Streams&, DeviceContext&)> command;
    } cases[] = {
        {"export-csv", [&](Streams& s, DeviceContext&) { return runExportCsv({file("a.json"), {}, {}}, s); }},
        {"import-csv", [&](Streams& s, DeviceContext&) { return runImportCsv({file("site.csv"), {}, {}}, s); }},
        {"send --dry-run",
         [&](Streams& s, DeviceContext& d) {
             return runSend({.file = file("a.json"), .com = 1, .noBackup = true, .verify = false, .dryRun = true}, s,
                            d);
         }},
        {"diff", [&](Streams& s, DeviceContext& d) {
             return runDiff({file("a.json").string(), file("b.json").string()}, s, d);
         }},
    };
    // err is cleared before each case, so each message check sees only that command's output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        EXPECT_EQ(RunRefused(c.command), kExitBadFile);
        EXPECT_THAT(err.str(), HasSubstr("telvora-cli: cannot write to standard output"));
    }
    // The fake serial port records no calls, because send runs as a dry run.
    EXPECT_TRUE(serial.calls().empty());
}

TEST_F(CommandOutput, AWrittenDocumentIsASuccess) {
    std::ostringstream out;
    Streams streams{out, err};
    EXPECT_EQ(runExportCsv({file("a.json"), {}, {}}, streams), kExitOk);
    // Rows end in CRLF, and the header comes before the single record of a.json.
    EXPECT_EQ(out.str(), "id,disabled,rate,capcode,text\r\n1,0,4,0000001,One\r\n");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace telvora::cli
