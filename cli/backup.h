#pragma once
// Where send keeps the device's configuration as it was before the send:
// ${XDG_STATE_HOME:-~/.local/state}/telvora/backups/ on Linux, %LOCALAPPDATA%\telvora\backups
// on Windows; one file per send, named by the local time and the COM port
// (2026-12-12T210502-COM1.json).

#include <ctime>
#include <filesystem>
#include <optional>

namespace telvora::cli {

// Nothing when neither the variable nor a home directory is known.
std::optional<std::filesystem::path> backupDirectory();

// A name in directory that no file has yet: the time's name, or it with -2, -3, ... added.
std::filesystem::path backupPath(const std::filesystem::path& directory, std::time_t when, int com);

}  // namespace telvora::cli
