#include "config/config_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/config_json.h"

namespace telvora::config {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void writeFile(const fs::path& path, std::string_view contents) { std::ofstream(path, std::ios::binary) << contents; }

// A file's modification time moved into the past, as a file left by an old run has it.
void age(const fs::path& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::last_write_time(path) - by);
}

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ConfigFile : public testing::Test {
protected:
    ConfigFile() {
        std::string pattern = (fs::temp_directory_path() / "telvora-config-test-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        file_ = dir_ / "device.json";
    }
    ~ConfigFile() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
};

TEST_F(ConfigFile, ReplaceThenLoadGivesTheSameConfigurationAndLeavesNoTemporaryFile) {
    SiteConfig config;
    config.systemId = 7;
    config.transmitters[9] = Transmitter{4, "0000009", "Nine"};
    replaceFile(file_, formatSiteConfig(config));
    EXPECT_EQ(loadSiteConfig(file_), config);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"device.json"});
}

TEST_F(ConfigFile, ProblemsNameTheFile) {
    writeFile(file_, R"({"system_id": 1e400})");
    try {
        loadSiteConfig(file_);
        FAIL() << "accepted 1e400";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file_.string() + ": system_id: the number cannot be read"));
    }
}

TEST_F(ConfigFile, MissingDirectoryAndOversizedFileAreErrors) {
    EXPECT_THROW(loadSiteConfig(dir_ / "missing.json"), ConfigError);
    EXPECT_THROW(replaceFile(dir_ / "missing" / "device.json", "{}"), ConfigError);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    fs::resize_file((writeFile(file_, "{}"), file_), kMaxFileBytes + 1);
    try {
        loadSiteConfig(file_);
        FAIL() << "read a file beyond the limit";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr("more than any configuration"));
    }
}

// A path that is a symbolic link: the target is replaced, the link stays a link.
TEST_F(ConfigFile, ReplacingASymbolicLinkWritesThroughToItsTarget) {
    fs::create_directory(dir_ / "real");
    writeFile(dir_ / "real" / "site.json", "old");
    fs::create_symlink("real/site.json", file_);
    fs::create_symlink("device.json", dir_ / "second-link.json");  // a chain of two

    replaceFile(dir_ / "second-link.json", "new");

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "second-link.json")));
    EXPECT_EQ(readFile(dir_ / "real" / "site.json"), "new");
    EXPECT_EQ(namesIn(dir_ / "real"), std::vector<std::string>{"site.json"});
}

TEST_F(ConfigFile, ADanglingLinkGetsItsTargetCreated) {
    fs::create_symlink("new-site.json", file_);
    replaceFile(file_, "{}");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(readFile(dir_ / "new-site.json"), "{}");
}

// A device, a pipe or a folder is never renamed over: as root, -o /dev/null would otherwise
// leave a regular file where the null device was. A pipe stands in for the device here.
TEST_F(ConfigFile, OnlyARegularFileIsReplaced) {
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe", dir_ / "link-to-pipe");
    fs::create_directory(dir_ / "folder");
    for (const char* name : {"pipe", "link-to-pipe", "folder"}) {
        SCOPED_TRACE(name);
        try {
            replaceFile(dir_ / name, "{}");
            FAIL() << "replaced " << name;
        } catch (const ConfigError& error) {
            EXPECT_THAT(error.what(), HasSubstr((dir_ / name).string() + ": is not a regular file"));
        }
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"folder", "link-to-pipe", "pipe"}));
}

TEST_F(ConfigFile, AKeptFileKeepsItsPermissions) {
    writeFile(file_, "old");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    replaceFile(file_, "new");
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// What a killed save leaves behind goes; what is not a stale temporary file of this file stays.
TEST_F(ConfigFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
    writeFile(file_, "{}");
    const std::vector<std::string> stale{".device.json.tmp-a1B2c3", ".device.json.tmp-ZZZZZZ"};
    const std::vector<std::string> kept{".device.json.tmp-young1",     // too recent: maybe a save in progress
                                        ".device.json.tmp-toolong1",   // not a name a save makes
                                        ".other.json.tmp-a1B2c3",      // another file's
                                        "device.json.tmp-a1B2c3",      // no leading dot
                                        "device.json"};
    for (const std::string& name : stale) writeFile(dir_ / name, "{\"half");
    for (const std::string& name : kept) {
        if (name != "device.json") writeFile(dir_ / name, "x");
    }
    for (const std::string& name : stale) age(dir_ / name, std::chrono::hours(1));
    for (const char* name : {".device.json.tmp-toolong1", ".other.json.tmp-a1B2c3", "device.json.tmp-a1B2c3"}) {
        age(dir_ / name, std::chrono::hours(1));
    }

    EXPECT_EQ(removeStaleTemporaries(file_), 2);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir_), expected);
}

// Two programs on one file: the temporary file of a save in progress is locked by its writer
// and survives another program's clean-up, however old it looks.
TEST_F(ConfigFile, ASaveInProgressIsNotRemoved) {
    const fs::path inProgress = dir_ / ".device.json.tmp-live01";
    writeFile(inProgress, "{\"half");
    age(inProgress, std::chrono::hours(1));
    const int writer = ::open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeStaleTemporaries(file_), 0);
    EXPECT_TRUE(fs::exists(inProgress));
    ::close(writer);
    EXPECT_EQ(removeStaleTemporaries(file_), 1);
}

TEST_F(ConfigFile, CleanUpFollowsTheLinkToTheTargetsDirectory) {
    fs::create_directory(dir_ / "real");
    fs::create_symlink("real/site.json", file_);
    writeFile(dir_ / "real" / ".site.json.tmp-abcdef", "x");
    age(dir_ / "real" / ".site.json.tmp-abcdef", std::chrono::hours(1));
    EXPECT_EQ(removeStaleTemporaries(file_), 1);
}

}  // namespace
}  // namespace telvora::config
