/*
 * Implements the telvora-cli sub-commands on top of loadDevice and sendDevice. Documents go to
 * Streams.out and every message goes to Streams.err through say. A send runs in a fixed order:
 * read the file, check it, optionally print a dry run, back up, send, optionally verify. Each step
 * that fails returns its exit status at once, so no later step runs.
 */
#include "cli/commands.h"

#include <charconv>
#include <ctime>

#include "cli/backup.h"
#include "cli/com_ports.h"
#include "cli/config_diff.h"
#include "cli/csv_table.h"
#include "cli/exit_codes.h"
#include "cli/send_checks.h"
#include "config/config_file.h"
#include "config/config_json.h"
#include "link/programming_stream.h"

namespace telvora::cli {
namespace fs = std::filesystem;
namespace {

using config::ConfigError;

// Only the pause before verify's reload uses it.
constexpr std::uint32_t kPortId = 0;  // the window's PortId
// The 17 bytes of the system record take 17.7 ms at 9600 baud; the rest is the device's slack.
constexpr std::int32_t kSystemRecordCrossingMs = 100;
using config::SiteConfig;

// The fixed prefix and the use of err keep standard output free for the documents the commands
// write.
void say(Streams& streams, const std::string& line) { streams.err << "telvora-cli: " << line << "\n"; }

// One line per problem; the prefix, such as a file name, goes on each of them.
void sayAll(Streams& streams, const ConfigError& error, const std::string& prefix = {}) {
    for (const std::string& problem : error.problems()) say(streams, prefix + problem);
}

// With no TARVIKHF32_COM1 on Linux, this gives "COM1 (/dev/ttyS0)".
std::string portName(int com) {
    const ComMapping mapping = comMapping(com);
    return "COM" + std::to_string(com) + " (" + mapping.path + ")";
}

// Counts the filled transmitter slots, not the size of the array.
std::size_t recordCount(const SiteConfig& site) {
    std::size_t count = 0;
    for (const auto& entry : site.transmitters) count += entry ? 1 : 0;
    return count;
}

// The exit status and message of a load that did not give the device's configuration.
int loadFailure(const LoadReport& report, int com, Streams& streams) {
    // Received maps to kExitOk, which the callers take as "go on". Every other outcome prints its
    // own message and returns its own status.
    switch (report.outcome) {
    case link::LoadOutcome::PortError:
        say(streams, portName(com) + " did not open: Init Port Error " + std::to_string(report.openError) + ": " +
                         openErrorMeaning(report.openError));
        return kExitPortError;
    case link::LoadOutcome::NoContact:
        say(streams, "no device answered on " + portName(com) + " (Error communicating with device)");
        return kExitNoDevice;
    case link::LoadOutcome::ReceiveFailed:
        say(streams, "the dump from the device on " + portName(com) + " broke off (Error receiving data)");
        return kExitReceiveError;
    case link::LoadOutcome::Stopped:
        say(streams, "stopped by Ctrl-C before the dump was complete");
        return kExitInterrupted;
    case link::LoadOutcome::Received:
        break;
    }
    // Also reached for any outcome value that the switch does not list.
    return kExitOk;
}

// Whether everything put on standard output got there: a full disk or a closed pipe shows
// only at the flush, and a document that did not arrive is not a success.
bool outputWritten(Streams& streams) {
    // The flushed stream tests false if this flush or any earlier write into it failed.
    if (streams.out.flush()) return true;
    say(streams, "cannot write to standard output");
    return false;
}

// Writes text to path as a whole, or to standard output when there is no path.
bool writeOutput(const std::optional<fs::path>& path, const std::string& text, Streams& streams) {
    if (!path) {
        streams.out << text;
        return outputWritten(streams);
    }
    // Only ConfigError is turned into messages; any other exception passes up to the caller.
    try {
        config::replaceFile(*path, text);
        return true;
    } catch (const ConfigError& error) {
        sayAll(streams, error);
        return false;
    }
}

std::optional<SiteConfig> readConfig(const fs::path& path, Streams& streams) {
    try {
        return config::loadSiteConfig(path);
    } catch (const ConfigError& error) {
        sayAll(streams, error);
        return std::nullopt;
    }
}

// Lists what a send of the file would put on the line, from the same linkImageOf and planSend
// steps, and never touches the device or its port.
bool printDryRun(const SiteConfig& site, int com, Streams& streams) {
    const LinkImage image = linkImageOf(site);
    const link::SendPlan plan = link::planSend(image.table, image.boxes, strictInteger);
    for (const link::TransmitterRecord& record : plan.records) {
        // The byte count is the length of the record's whole line once lineBytes has joined its
        // pieces.
        const std::string bytes = link::lineBytes(link::transmitterRecordPieces(record));
        streams.out << transmitterName(record.id) << ": rate " << record.rateField.c_str() << ", capcode "
                    << record.capcodeField.c_str() << ", text " << config::shortQuoteText(record.textField.view()) << " ("
                    << bytes.size() << " bytes)\n";
    }
    streams.out << "System record: System ID " << int(site.systemId) << ", fault interval " << int(site.faultInterval)
                << ", Level 1 " << site.level1 << ", Level 2 " << site.level2 << "\n";
    streams.out << "Would send " << plan.records.size() << " records and the system record to " << portName(com)
                << "; nothing was opened.\n";
    return outputWritten(streams);
}

// The device's configuration before a send, kept in the backup folder.
int backUp(int com, Streams& streams, DeviceContext& device) {
    // The folder is checked and created before anything is loaded, so a send that cannot be backed
    // up fails without touching the device.
    const std::optional<fs::path> directory = backupDirectory();
    if (!directory) {
        say(streams, "no folder for the backup (neither XDG_STATE_HOME nor HOME is set); nothing was sent; "
                     "--no-backup sends without one");
        return kExitBadFile;
    }
    std::error_code error;
    // An existing folder is not an error here.
    fs::create_directories(*directory, error);
    if (error) {
        say(streams, "cannot create the backup folder " + directory->string() + ": " + error.message() +
                         "; nothing was sent");
        return kExitBadFile;
    }
    say(streams, "loading the device on " + portName(com) + " for a backup");
    // The load comes before the send, so the backup holds the device's state before any change.
    const LoadReport before = loadDevice(device, com);
    if (const int failed = loadFailure(before, com, streams); failed != kExitOk) {
        say(streams, "nothing was sent");
        return failed;
    }
    // backupPath never picks a name already in use, so an earlier backup is never overwritten.
    const fs::path path = backupPath(*directory, std::time(nullptr), com);
    if (!writeOutput(path, config::formatSiteConfig(before.site.config), streams)) {
        say(streams, "nothing was sent");
        return kExitBadFile;
    }
    say(streams, "backup of the device as it was: " + path.string());
    return kExitOk;
}

// Turns a send's outcome into messages and an exit status. Only Done gives kExitOk, and runSend
// goes on to verify only after that.
int reportSend(const SendReport& report, int com, Streams& streams) {
    // Built up front because both the refusal and the Ctrl-C messages report it.
    const std::string acknowledged =
        "IDs " + idRanges(report.acknowledged) + " (" + std::to_string(report.acknowledged.size()) + " records)";
    switch (report.outcome) {
    case link::SendOutcome::Done:
        say(streams, "sent " + std::to_string(report.acknowledged.size()) + " records and the system record to " +
                         portName(com));
        return kExitOk;
    case link::SendOutcome::NotAcknowledged:
        say(streams, "the device did not acknowledge " + transmitterName(report.refusedId) +
                         " (Error processing id " + link::idField(report.refusedId).c_str() + ")");
        // With no records acknowledged this reads "none"; otherwise it is the ID field of the last
        // one.
        say(streams, "the last acknowledged ID: " +
                         (report.acknowledged.empty() ? std::string("none")
                                                      : std::string(link::idField(report.acknowledged.back()).c_str())) +
                         "; acknowledged: " + acknowledged + "; nothing after it was sent, and no system record");
        return kExitRecordRefused;
    case link::SendOutcome::Stopped:
        say(streams, "stopped by Ctrl-C between two records; the device acknowledged " + acknowledged +
                         "; nothing after them was sent, and no system record");
        return kExitInterrupted;
    case link::SendOutcome::PortError:
        say(streams, portName(com) + " did not open: Init Port Error " + std::to_string(report.openError) + ": " +
                         openErrorMeaning(report.openError));
        return kExitPortError;
    case link::SendOutcome::NoContact:
        say(streams, "no device answered on " + portName(com) + " (Error communicating with device)");
        return kExitNoDevice;
    case link::SendOutcome::Refused:
    // These two, and any outcome value not listed, fall through to the link's own messages and
    // kExitBadFile.
    case link::SendOutcome::ConversionFailed:
        break;
    }
    // The file's checks refuse everything the link's pre-flight would; this is a safety net.
    for (const std::string& message : report.messages) say(streams, message);
    return kExitBadFile;
}

// Reloads the device after a successful send and compares it with the file, field by field. The
// differences go to standard output and give kExitVerifyMismatch.
int verify(const SiteConfig& sent, int com, Streams& streams, DeviceContext& device) {
    // A send ends once its system record is handed to the port, and the load's handshake
    // starts by discarding output not yet sent (on a pty: not yet read by the device): let
    // the record cross the line first, as a person's move to the next button does.
    device.serial.wait(kPortId, kSystemRecordCrossingMs);
    say(streams, "loading the device again to verify");
    const LoadReport after = loadDevice(device, com);
    if (const int failed = loadFailure(after, com, streams); failed != kExitOk) return failed;
    // The two names appear only in the lines for records that are on just one side.
    const std::vector<std::string> differences = configDifferences(sent, after.site.config, "the file", "the device");
    if (differences.empty()) {
        say(streams, "verified: the device holds what was sent");
        return kExitOk;
    }
    say(streams, "verify: the device differs from the file:");
    for (const std::string& line : differences) streams.out << line << "\n";
    say(streams, "(a record only in the device stays there: the protocol has no way to remove one)");
    return kExitVerifyMismatch;
}

// "com:N" names the device on COM N.
std::optional<int> deviceSource(const std::string& source) {
    if (!source.starts_with("com:")) return std::nullopt;
    int com = 0;
    const char* first = source.data() + 4;
    const char* last = source.data() + source.size();
    const auto [end, error] = std::from_chars(first, last, com);
    if (error != std::errc{} || end != last || first == last) return 0;  // not a port number
    return com;
}

// A diff side: the configuration, or the exit status of what went wrong.
int readSource(const std::string& source, Streams& streams, DeviceContext& device, SiteConfig& site) {
    if (const std::optional<int> com = deviceSource(source)) {
        // Rejects both the 0 that marks a bad number and any parsed number outside 1 to kComCount.
        if (*com < 1 || *com > kComCount) {
            say(streams, source + ": the COM port must be 1 to 4");
            return kExitUsage;
        }
        const LoadReport report = loadDevice(device, *com);
        if (const int failed = loadFailure(report, *com, streams); failed != kExitOk) return failed;
        for (const std::string& note : report.site.notes) say(streams, "note: " + note);
        site = report.site.config;
        return kExitOk;
    }
    // The "com:" test is case-sensitive, so "COM:1" is read as a file path.
    const std::optional<SiteConfig> read = readConfig(source, streams);
    if (!read) return kExitBadFile;
    site = *read;
    return kExitOk;
}

}  // namespace

// Loads the device and writes its configuration as JSON. The notes and the summary go to err, and
// the summary is printed only after the document has been written.
int runLoad(const LoadOptions& options, Streams& streams, DeviceContext& device) {
    const LoadReport report = loadDevice(device, options.com);
    if (const int failed = loadFailure(report, options.com, streams); failed != kExitOk) {
        say(streams, "nothing was written");
        return failed;
    }
    for (const std::string& note : report.site.notes) say(streams, "note: " + note);
    if (!writeOutput(options.output, config::formatSiteConfig(report.site.config), streams)) return kExitBadFile;
    // " into <path>" is added only when an output file was given.
    say(streams, "loaded " + std::to_string(recordCount(report.site.config)) + " records and the system settings from " +
                     portName(options.com) + (options.output ? " into " + options.output->string() : std::string()));
    return kExitOk;
}

int runSend(const SendOptions& options, Streams& streams, DeviceContext& device) {
    const std::optional<SiteConfig> site = readConfig(options.file, streams);
    if (!site) {
        say(streams, "nothing was sent");
        return kExitBadFile;
    }
    // These checks run before anything opens the port, so a file that fails them never reaches the
    // device.
    if (const std::vector<std::string> problems = sendProblems(*site); !problems.empty()) {
        for (const std::string& problem : problems) say(streams, options.file.string() + ": " + problem);
        say(streams, "nothing was sent");
        return kExitBadFile;
    }
    // The dry run returns before the backup, so it never loads the device.
    if (options.dryRun) return printDryRun(*site, options.com, streams) ? kExitOk : kExitBadFile;
    if (!options.noBackup) {
        if (const int failed = backUp(options.com, streams, device); failed != kExitOk) return failed;
    }
    if (const int failed = reportSend(sendDevice(device, options.com, *site), options.com, streams); failed != kExitOk) {
        return failed;
    }
    // Verify runs only after reportSend has returned kExitOk, that is, after the send finished.
    return options.verify ? verify(*site, options.com, streams, device) : kExitOk;
}

// Side a is read in full before side b, and either may load the device. Any difference gives
// kExitDifferent, and a failed write to standard output gives kExitBadFile first.
int runDiff(const DiffOptions& options, Streams& streams, DeviceContext& device) {
    SiteConfig a;
    SiteConfig b;
    if (const int failed = readSource(options.a, streams, device, a); failed != kExitOk) return failed;
    if (const int failed = readSource(options.b, streams, device, b); failed != kExitOk) return failed;
    const std::vector<std::string> differences = configDifferences(a, b, options.a, options.b);
    for (const std::string& line : differences) streams.out << line << "\n";
    if (!outputWritten(streams)) return kExitBadFile;
    return differences.empty() ? kExitOk : kExitDifferent;
}

int runExportCsv(const CsvOptions& options, Streams& streams) {
    const std::optional<SiteConfig> site = readConfig(options.input, streams);
    if (!site) return kExitBadFile;
    return writeOutput(options.output, exportCsv(*site), streams) ? kExitOk : kExitBadFile;
}

// With no base file, a default SiteConfig supplies the system settings that the CSV file does not
// carry.
int runImportCsv(const CsvOptions& options, Streams& streams) {
    SiteConfig base;
    if (options.base) {
        const std::optional<SiteConfig> read = readConfig(*options.base, streams);
        if (!read) return kExitBadFile;
        base = *read;
    }
    SiteConfig site;
    try {
        // Errors from reading the file and from parsing it both carry the input path as a prefix.
        site = importCsv(config::readTextFile(options.input), base);
    } catch (const ConfigError& error) {
        sayAll(streams, error, options.input.string() + ": ");
        say(streams, "nothing was written");
        return kExitBadFile;
    }
    return writeOutput(options.output, config::formatSiteConfig(site), streams) ? kExitOk : kExitBadFile;
}

}  // namespace telvora::cli
