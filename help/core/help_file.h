// Finding a help file by name and reading it into a Document.
//
// A bare file name ("Telvora2.hlp") is looked for, in this order:
//   1. the folder of the running executable (where the build tree copies it);
//   2. the data folder of the installed tree the executable belongs to: <prefix>/share/telvora
//      reached from <prefix>/bin, so an installed tree finds its file wherever it was
//      installed or moved to.
// Nothing is looked for at a path fixed when the program was built.
// A name with a folder part (absolute or relative) is taken as it stands, without a search.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "help/core/help_document.h"

namespace telvora::help {

// The search order above; with no executableFolder there is nowhere to look.
std::vector<std::filesystem::path> helpSearchFolders(const std::filesystem::path& executableFolder);

struct LocatedFile {
    std::optional<std::filesystem::path> path;  // the first regular file found
    std::vector<std::filesystem::path> tried;   // every candidate, in the order tried
};

LocatedFile locateHelpFile(const std::string& name, const std::vector<std::filesystem::path>& folders);

struct OpenedHelpFile {
    std::optional<Document> document;
    std::filesystem::path path;  // where it was read from, when it was found
    std::string problem;         // a sentence for the user when there is no document
};

// Locates, reads (at most kMaxHelpFileBytes + 1 bytes) and parses. Never throws for a bad
// name or file: every failure comes back as a problem text.
OpenedHelpFile openHelpFile(const std::string& name, const std::vector<std::filesystem::path>& folders);

}  // namespace telvora::help
