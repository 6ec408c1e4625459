/*
 * Tests how a help file is found and opened. locateHelpFile tries each search folder in order and
 * returns the first match along with every path it tried. helpSearchFolders derives those folders
 * from the executable's folder. openHelpFile searches, reads and parses, and returns either a
 * document or a problem text. Each test writes its files into a TempFolder, whose write creates a
 * file under it and returns that file's path.
 */
#include "help/core/help_file.h"

#include <gtest/gtest.h>

#include <iterator>

#include "help/core/help_parser.h"
#include "temp_folder.h"

namespace telvora::help {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

constexpr std::string_view kName = "Telvora2.hlp";
// A valid help text holding only a contents topic titled Found. Its content matters only in
// OpenHelpFile, where the file is actually parsed.
constexpr std::string_view kValid = "@contents Found\n";

// Three search folders: the executable's, the data folder and the source folder.
class HelpLocator : public testing::Test {
protected:
    // The folders in search order (exe, data, source), all under the fixture's temporary folder.
    // Only those that put writes into hold a help file.
    std::vector<fs::path> folders() const { return {folder_.path() / "exe", folder_.path() / "data", folder_.path() / "source"}; }
    // Writes the valid help text under one search folder and returns the written path.
    fs::path put(const char* place) const { return folder_.write(fs::path(place) / kName, kValid); }

    TempFolder folder_;
};

// Each case gets a fresh TempFolder, so files written for one case cannot satisfy the next. The
// winner is the first of exe, data, source that holds the file, e.g. {exe, source} gives exe even
// though source holds it too.
TEST(HelpLocatorOrder, TakesTheFirstFolderThatHoldsTheFile) {
    struct Case {
        std::vector<const char*> holding;
        const char* expected;
    };
    const Case cases[] = {
        {{"exe", "data", "source"}, "exe"},
        {{"data", "source"}, "data"},
        {{"source"}, "source"},
        {{"exe", "source"}, "exe"},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        const std::vector<fs::path> places{fresh.path() / "exe", fresh.path() / "data", fresh.path() / "source"};
        for (const char* place : c.holding) fresh.write(fs::path(place) / kName, kValid);
        const LocatedFile located = locateHelpFile(std::string(kName), places);
        ASSERT_TRUE(located.path.has_value()) << c.expected;
        EXPECT_EQ(*located.path, fresh.path() / c.expected / kName);
    }
}

// With nothing found, path stays empty and tried lists each folder joined with the name, in search
// order, so a message can show every place looked at.
TEST_F(HelpLocator, ReportsEveryPlaceTriedWhenNothingIsFound) {
    const LocatedFile located = locateHelpFile(std::string(kName), folders());
    EXPECT_FALSE(located.path.has_value());
    const std::vector<fs::path> expected{folders()[0] / kName, folders()[1] / kName, folders()[2] / kName};
    EXPECT_EQ(located.tried, expected);
}

// A directory bearing the help file's name in exe does not count as found, and the search goes on
// to data.
TEST_F(HelpLocator, PassesOverAFolderOfTheSameName) {
    fs::create_directories(folder_.path() / "exe" / kName);
    put("data");
    const LocatedFile located = locateHelpFile(std::string(kName), folders());
    ASSERT_TRUE(located.path.has_value());
    EXPECT_EQ(*located.path, folder_.path() / "data" / kName);
}

// A name that already carries a folder is opened as given rather than looked up. When it is
// missing, tried holds just that one path.
TEST_F(HelpLocator, TakesANameWithAFolderAsItStands) {
    put("exe");
    const fs::path elsewhere = folder_.write("elsewhere/Other.hlp", kValid);
    const LocatedFile found = locateHelpFile(elsewhere.string(), folders());
    ASSERT_TRUE(found.path.has_value());
    EXPECT_EQ(*found.path, elsewhere);

    // Not searched for in the folders, even though exe/ holds a file of that bare name.
    const LocatedFile missing = locateHelpFile((folder_.path() / "nowhere" / kName).string(), folders());
    EXPECT_FALSE(missing.path.has_value());
    EXPECT_EQ(missing.tried, std::vector<fs::path>{folder_.path() / "nowhere" / kName});
}

// The folders come from the executable's folder alone: the folder itself, then share/telvora
// beside its parent. A moved tree is therefore searched where it now lies, and an empty path
// yields no folders.
TEST(HelpSearchFolders, AreTheExecutableFolderAndTheDataFolderOfItsInstalledTree) {
    const std::vector<fs::path> expected{"/opt/telvora/bin", "/opt/telvora/share/telvora"};
    EXPECT_EQ(helpSearchFolders("/opt/telvora/bin"), expected);
    EXPECT_EQ(helpSearchFolders("/moved/elsewhere/bin"),
              (std::vector<fs::path>{"/moved/elsewhere/bin", "/moved/elsewhere/share/telvora"}));
    EXPECT_TRUE(helpSearchFolders({}).empty());
}

// Both paths are macros supplied by the build. The copy beside the built program must match the
// source help file byte for byte.
TEST(HelpBuildTree, CopiesTheFileBesideTheProgram) {
    const fs::path copy = fs::path(TELVORA_TEST_BUILD_APP_DIR) / kName;
    ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
    std::ifstream a(copy, std::ios::binary), b(TELVORA_TEST_HELP_FILE, std::ios::binary);
    const std::string copied{std::istreambuf_iterator<char>(a), {}};
    const std::string original{std::istreambuf_iterator<char>(b), {}};
    EXPECT_EQ(copied, original) << "the copy beside the program is stale";
}

class OpenHelpFile : public testing::Test {
protected:
    // Searches only the fixture's temporary folder.
    OpenedHelpFile open(const std::string& name) const { return openHelpFile(name, {folder_.path()}); }
    TempFolder folder_;
};

TEST_F(OpenHelpFile, ReadsAndParsesAFoundFile) {
    const fs::path file = folder_.write(kName, kValid);
    const OpenedHelpFile opened = open(std::string(kName));
    ASSERT_TRUE(opened.document.has_value()) << opened.problem;
    EXPECT_EQ(opened.document->contents().title, "Found");
    EXPECT_EQ(opened.path, file);
}

// Every failure must yield no document and a problem text containing each listed part. The cases
// are an empty name, a missing file with the full path tried, a directory with a help name, a
// parse fault with its file path and line, and an oversized file.
TEST_F(OpenHelpFile, ExplainsEveryFailure) {
    folder_.write("Broken.hlp", "@contents C\n@topic 5 A\n@topic 5 B\n");
    // One byte more than kMaxHelpFileBytes; the message is expected to name the limit as 1048576
    // bytes.
    folder_.write("Huge.hlp", std::string(kMaxHelpFileBytes + 1, '#'));
    fs::create_directories(folder_.path() / "Folder.hlp");
    struct Case {
        std::string name;
        std::vector<std::string> parts;  // each must appear in the problem text
    };
    const std::string where = folder_.path().string();
    const Case cases[] = {
        {"", {"No help file"}},
        {"Missing.hlp", {"\"Missing.hlp\" was not found", where + "/Missing.hlp"}},
        {"Folder.hlp", {"was not found"}},
        {"Broken.hlp", {where + "/Broken.hlp", "line 3: context 5 is already used by the topic at line 2"}},
        {"Huge.hlp", {"larger than 1048576 bytes"}},
    };
    for (const Case& c : cases) {
        const OpenedHelpFile opened = open(c.name);
        EXPECT_FALSE(opened.document.has_value()) << c.name;
        for (const std::string& part : c.parts) EXPECT_NE(opened.problem.find(part), std::string::npos) << c.name << ": " << opened.problem;
    }
}

}  // namespace
}  // namespace telvora::help
