#pragma once
// The sub-commands of telvora-cli, each a function from its options to an exit status
// (exit_codes.h). main.cpp parses the command line (CLI11) and calls one of them.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/device_ops.h"

namespace telvora::cli {

struct Streams {
    std::ostream& out;  // documents: JSON, CSV, dry-run listings, diff lines
    std::ostream& err;  // messages and progress
};

struct LoadOptions {
    int com = 1;
    std::optional<std::filesystem::path> output;  // none: standard output
};

struct SendOptions {
    std::filesystem::path file;
    int com = 1;
    bool noBackup = false;
    bool verify = false;
    bool dryRun = false;
};

struct DiffOptions {
    std::string a;  // a file, or com:N for the device on COM N
    std::string b;
};

struct CsvOptions {
    std::filesystem::path input;
    std::optional<std::filesystem::path> output;  // none: standard output
    std::optional<std::filesystem::path> base;    // import-csv: the system settings' file
};

int runLoad(const LoadOptions& options, Streams& streams, DeviceContext& device);
int runSend(const SendOptions& options, Streams& streams, DeviceContext& device);
int runDiff(const DiffOptions& options, Streams& streams, DeviceContext& device);
int runExportCsv(const CsvOptions& options, Streams& streams);
int runImportCsv(const CsvOptions& options, Streams& streams);

}  // namespace telvora::cli
