/*
 * Finds a help file by name, reads it with a size cap and parses it, turning each failure into one
 * sentence for the user. locateHelpFile either takes a name that has a folder part as it stands or
 * tries each folder in turn; openHelpFile then calls readBounded and parseHelpText. A missing
 * file, an unreadable one and a parse error each stop at their own step and leave document empty
 * with problem set.
 */
#include "help/core/help_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <variant>

#include "help/core/help_parser.h"

namespace telvora::help {

namespace fs = std::filesystem;

std::vector<fs::path> helpSearchFolders(const fs::path& executableFolder) {
    if (executableFolder.empty()) return {};
    // TELVORA_HELP_DATADIR_FROM_BINDIR: the install's data folder relative to its program
    // folder, "../share/telvora" for the usual layout.
    return {executableFolder, (executableFolder / TELVORA_HELP_DATADIR_FROM_BINDIR).lexically_normal()};
}

namespace {

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    // The error_code overload returns false for a missing or inaccessible path instead of
    // throwing, so the search just goes on to the next folder.
    return fs::is_regular_file(path, error);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

std::string reasonFromErrno(int code) {
    // An open can fail without setting errno; errno is cleared before the open, so 0 here means no
    // system reason is known.
    if (code == 0) return "it cannot be opened";
    return std::generic_category().message(code);
}

// Reads at most limit + 1 bytes, so the parser can tell an oversized file from a full one
// without this reading an endless or enormous file. On failure, says why in failure.
std::optional<std::string> readBounded(const fs::path& path, std::size_t limit, std::string& failure) {
    // Cleared first so a value left over from an earlier call is never reported as the reason this
    // open failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure = reasonFromErrno(errno);
        return std::nullopt;
    }
    std::string bytes(limit + 1, '\0');
    // A short file stops the read with eof and failbit but not badbit, so only a real read error
    // is rejected below.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        failure = "reading it failed";
        return std::nullopt;
    }
    // Shrinks the buffer to the bytes actually read; a file larger than the limit comes back with
    // limit + 1 bytes, which parseHelpText rejects as oversized.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

LocatedFile locateHelpFile(const std::string& name, const std::vector<fs::path>& folders) {
    LocatedFile located;
    if (name.empty()) return located;
    const fs::path asGiven(name);
    // "help/x.hlp" or an absolute path has a parent path and is tried only as given; "x.hlp" has
    // none and goes through the folder search.
    if (asGiven.has_parent_path()) {
        located.tried.push_back(asGiven);
        if (isRegularFile(asGiven)) located.path = asGiven;
        return located;
    }
    for (const fs::path& folder : folders) {
        // Empty folders are skipped and left out of tried, so they never appear in the "not found"
        // message.
        if (folder.empty()) continue;
        fs::path candidate = folder / asGiven;
        located.tried.push_back(candidate);
        if (isRegularFile(candidate)) {
            located.path = std::move(candidate);
            break;
        }
    }
    return located;
}

OpenedHelpFile openHelpFile(const std::string& name, const std::vector<fs::path>& folders) {
    OpenedHelpFile opened;
    if (name.empty()) {
        opened.problem = "No help file was named.";
        return opened;
    }
    const LocatedFile located = locateHelpFile(name, folders);
    if (!located.path) {
        // Each tried path goes on its own line after "Looked for:"; with no folders to search, the
        // message ends at the colon.
        opened.problem = "The help file " + quoted(name) + " was not found. Looked for:";
        for (const fs::path& candidate : located.tried) {
            opened.problem += '\n';
            opened.problem += candidate.string();
        }
        return opened;
    }
    // Set before reading, so the read and parse messages can quote the full path rather than the
    // bare name.
    opened.path = *located.path;

    std::string failure;
    const auto bytes = readBounded(opened.path, kMaxHelpFileBytes, failure);
    if (!bytes) {
        opened.problem = "The help file " + quoted(opened.path.string()) + " cannot be read: " + failure + ".";
        return opened;
    }
    auto parsed = parseHelpText(*bytes);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        opened.problem = "The help file " + quoted(opened.path.string()) + " cannot be used: " + error->describe() + ".";
        return opened;
    }
    opened.document = std::move(std::get<Document>(parsed));
    return opened;
}

}  // namespace telvora::help
