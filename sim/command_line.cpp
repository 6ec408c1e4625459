/*
 * Turns telvora-sim's argument list into SimOptions, throwing UsageError with a one-line reason at
 * the first bad argument. parseCommandLine walks the arguments once, splitting a "--name=value"
 * form before matching, and takes a value either from that split or from the next argument.
 * --fault values go to addFault, which matches the fault name and sets its field in FaultOptions.
 * Every number passes through numberIn, so ranges and the wording of range errors are kept in one
 * place. Repeating an option overwrites its earlier value, while repeated --fault options add
 * their faults to the same FaultOptions.
 */
#include "sim/command_line.h"

#include <charconv>
#include <cstdint>

namespace telvora::sim {
namespace {

// Accepts only a whole string of decimal digits: from_chars stops at the first non-digit, so "12x"
// leaves end short of the text's end, and a sign, an empty text or a value beyond uint64 all set
// an error. E.g. text "300" with range 0..255 throws "... must be a number from 0 to 255, got
// "300"".
std::uint64_t numberIn(std::string_view text, std::string_view what, std::uint64_t low, std::uint64_t high) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", got \"" + std::string(text) + "\"");
    }
    return value;
}

int transmitterId(std::string_view text, std::string_view fault) {
    // The range is 0..kTransmitterCount - 1, i.e. 0..255, and the message names the fault, e.g.
    // "nak-id ID must be a number from 0 to 255".
    return static_cast<int>(numberIn(text, std::string(fault) + " ID", 0, kTransmitterCount - 1));
}

}  // namespace

void addFault(std::string_view option, FaultOptions& faults) {
    // Only the first '=' splits, so "nak-id=1=2" has the value "1=2" and fails in numberIn;
    // "silent=" has an empty but present value and is refused by noValue.
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    const std::optional<std::string_view> value =
        equals == std::string_view::npos ? std::nullopt : std::optional(option.substr(equals + 1));
    const auto noValue = [&] {
        if (value) {
            throw UsageError("fault " + std::string(name) + " takes no value");
        }
    };
    const auto needValue = [&] {
        if (!value) {
            throw UsageError("fault " + std::string(name) + " needs a value: " + std::string(name) + "=N");
        }
        return *value;
    };

    if (name == "silent") {
        noValue();
        faults.silent = true;
    } else if (name == "ready-nul") {
        noValue();
        faults.readyNul = true;
    } else if (name == "nak-id") {
        // Each nak-id sets one more bit, so repeating the fault NAKs several IDs; the same ID
        // twice changes nothing.
        faults.nakIds.set(static_cast<std::size_t>(transmitterId(needValue(), name)));
    } else if (name == "stop-dump") {
        // The bound is kTransmitterCount (256), not 255, because this counts records rather than
        // naming an ID; 0 stops before the first record.
        faults.stopDumpAfter = numberIn(needValue(), "stop-dump record count", 0, kTransmitterCount);
    } else if (name == "dump-noise") {
        noValue();
        faults.dumpNoise = true;
    } else if (name == "long-text") {
        // long-text=N sets the one ID and plain long-text sets the flag for all; giving both
        // leaves both set.
        if (value) {
            faults.longTextId = transmitterId(*value, name);
        } else {
            faults.longTextAll = true;
        }
    } else if (name == "bad-ids") {
        noValue();
        faults.badIds = true;
    } else {
        // The whole option text is quoted, so "nak-idd=3" shows as typed.
        throw UsageError("unknown fault \"" + std::string(option) + "\" (see --help)");
    }
}

SimOptions parseCommandLine(std::span<const std::string_view> args) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view option = args[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments starting with "--" are split: "-h=x" stays whole and fails as unknown,
        // and "--help=1" is accepted with its value never read.
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        // A lambda, so the next argument is consumed only by options that take one; it advances i,
        // so "--state --help" makes "--help" the state path.
        const auto value = [&]() -> std::string_view {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError(std::string(option) + " needs a value");
            }
            return args[++i];
        };

        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--state") {
            options.statePath = std::filesystem::path(value());
        } else if (option == "--link") {
            options.linkPath = std::filesystem::path(value());
        } else if (option == "--baud") {
            // 0 is refused here although PumpSettings reads 0 as no pacing, so leaving --baud out
            // is the only way to get unpaced bytes.
            options.pump.baud = static_cast<std::uint32_t>(numberIn(value(), "--baud", 1, 4'000'000));
        } else if (option == "--idle-reset") {
            // 0 is accepted and turns the reset off, since idleDeadline ignores a non-positive
            // idleReset; the top is one hour in milliseconds.
            options.pump.idleReset = std::chrono::milliseconds(numberIn(value(), "--idle-reset", 0, 3'600'000));
        } else if (option == "--fault") {
            addFault(value(), options.faults);
        } else {
            // args[i] rather than option, so a "--name=value" argument is quoted whole.
            throw UsageError("unknown option \"" + std::string(args[i]) + "\" (see --help)");
        }
    }
    return options;
}

// The fault names and number ranges in this text must stay in step with addFault and the bounds
// passed to numberIn.
std::string usageText() {
    return R"(Usage: telvora-sim [OPTION]...
A virtual paging and alert unit on a pseudo-terminal. The first line on standard output is
  telvora-sim: listening on <slave path>
Point the program's COM port at that path (TARVIKHF32_COM1=<slave path>).

Options:
  --state FILE       load the device's memory from FILE (JSON) at start and save it there
                     after every change; a missing FILE starts an empty device
  --link PATH        also make PATH a symlink to the slave (removed on exit)
  --baud N           emulate a line of N baud (10 bit times per byte) in both directions;
                     without it bytes pass at once
  --idle-reset MS    drop a record left unfinished for MS milliseconds (default 1000; 0 never)
  --fault FAULT      misbehave; repeat the option for several faults:
      silent           hear nothing, answer nothing
      ready-nul        answer the handshake with "READY" and NUL
      nak-id=N         answer NAK to the record of ID N (0..255) and store nothing
      stop-dump=N      stop the dump after N transmitter records, without EOT
      dump-noise       CR LF after every record of the dump
      long-text        lengthen every text of the dump to 30 characters
      long-text=N      the same for ID N only
      bad-ids          add dump records with the out-of-range IDs "300" and "-12"
  --help             show this text
  --version          show the version

Exit status: 0 after SIGINT or SIGTERM, 1 when the pseudo-terminal fails,
2 for a bad command line or state file.
)";
}

}  // namespace telvora::sim
