#pragma once
// telvora-cli's exit statuses, one per kind of outcome a script may want to tell apart.
// Documented in the manual page (docs/man/telvora-cli.1) and the README.

namespace telvora::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitDifferent = 1,         // diff: the two configurations differ
    kExitUsage = 2,             // a bad command line
    kExitBadFile = 3,           // a file that cannot be read or written, or that holds invalid values
    kExitPortError = 4,         // the COM port did not open ("Init Port Error" in the window)
    kExitNoDevice = 5,          // no acceptable ready reply ("Error communicating with device")
    kExitReceiveError = 6,      // the dump failed ("Error receiving data ")
    kExitRecordRefused = 7,     // the device did not acknowledge a record ("Error processing id")
    kExitVerifyMismatch = 8,    // send --verify: the device does not hold what was sent
    kExitInterrupted = 130,     // Ctrl-C (SIGINT) stopped a transfer between two records
};

}  // namespace telvora::cli
