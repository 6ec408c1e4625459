// telvora-cli: back up, restore, compare and script the paging and alert unit from a console,
// over the same device link as the telvora window.

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/ports/ports_command.h"
#include "link/tarvikhf32_service.h"

namespace {

using namespace telvora::cli;

// Shown under the help of the program and of every subcommand; the codes match ExitCode.
constexpr const char* kExitStatusHelp = R"(Exit status:
  0  success (diff: the two are equal)      5  no device answered the handshake
  1  diff: the two differ                    6  the dump from the device broke off
  2  bad command line                        7  the device did not acknowledge a record
  3  a bad, unreadable or unwritable file    8  send --verify: the device differs from the file
  4  the COM port did not open             130  stopped by Ctrl-C between two records)";

// CLI11 makes --com required and limits it to 1 to 4; any other value is a parse error and exits
// with status 2.
void addComOption(CLI::App& command, int& com) {
    command.add_option("--com", com, "COM port, 1 to 4 (see the ports command)")->required()->check(CLI::Range(1, 4));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Back up, restore, compare and script the paging and alert unit over a serial line."};
    app.name("telvora-cli");
    // TELVORA_VERSION must be defined when this file is compiled.
    app.set_version_flag("--version", std::string("telvora-cli ") + TELVORA_VERSION);
    // Exactly one subcommand must be given; none, or more than one, is a parse error.
    app.require_subcommand(1);
    app.footer(kExitStatusHelp);

    LoadOptions load;
    // Each subcommand writes into its own options struct; after parsing, the one that ran is found
    // by testing its App pointer.
    CLI::App* loadCommand = app.add_subcommand("load", "Write the device's whole configuration as a JSON file");
    addComOption(*loadCommand, load.com);
    loadCommand->add_option("-o,--output", load.output, "the file to write (default: standard output)");

    SendOptions send;
    CLI::App* sendCommand =
        app.add_subcommand("send", "Send a configuration file to the device, after a backup of what it holds");
    sendCommand->add_option("FILE", send.file, "the configuration file")->required();
    addComOption(*sendCommand, send.com);
    sendCommand->add_flag("--no-backup", send.noBackup, "do not load and keep the device's configuration first");
    sendCommand->add_flag("--verify", send.verify, "load again afterwards and name every difference");
    sendCommand->add_flag("--dry-run", send.dryRun, "open nothing; print what would be sent");

    DiffOptions diff;
    CLI::App* diffCommand = app.add_subcommand(
        "diff", "Compare two configurations field by field; com:N stands for the device on COM N");
    diffCommand->add_option("A", diff.a, "a file or com:N")->required();
    diffCommand->add_option("B", diff.b, "a file or com:N")->required();

    CsvOptions exportCsv;
    CLI::App* exportCommand = app.add_subcommand("export-csv", "Write a configuration's transmitter records as CSV");
    exportCommand->add_option("FILE", exportCsv.input, "the configuration file")->required();
    exportCommand->add_option("-o,--output", exportCsv.output, "the CSV file to write (default: standard output)");

    CsvOptions importCsv;
    CLI::App* importCommand =
        app.add_subcommand("import-csv", "Make a configuration file from CSV rows id,disabled,rate,capcode,text");
    importCommand->add_option("CSV", importCsv.input, "the CSV file")->required();
    importCommand->add_option("-o,--output", importCsv.output, "the file to write (default: standard output)");
    importCommand->add_option("--base", importCsv.base, "take the system settings from this configuration file");

    CLI::App* portsCommand = app.add_subcommand("ports", "List COM1 to COM4 and the serial devices of this machine");

    for (CLI::App* command : {loadCommand, sendCommand, diffCommand, exportCommand, importCommand, portsCommand}) {
        command->footer(kExitStatusHelp);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitUsage;
    }

    Streams streams{std::cout, std::cerr};
    // These commands need no device, so they run before the interrupt handler and the serial
    // service are set up.
    if (*exportCommand) return runExportCsv(exportCsv, streams);
    if (*importCommand) return runImportCsv(importCsv, streams);
    if (*portsCommand) return runPorts(streams);

    // Installed before any transfer, so that Ctrl-C sets the flag polled between records instead
    // of ending the program in the middle of one.
    catchInterrupts();
    telvora::link::Tarvikhf32Service serial;
    // interruptRequested becomes stopRequested; progress goes to standard error, drawn as a bar
    // only when that is a terminal.
    DeviceContext device{serial, std::cerr, standardErrorIsTerminal(), interruptRequested};
    if (*loadCommand) return runLoad(load, streams, device);
    if (*sendCommand) return runSend(send, streams, device);
    // diff is the only subcommand left, since require_subcommand(1) guarantees that one ran.
    return runDiff(diff, streams, device);
}
