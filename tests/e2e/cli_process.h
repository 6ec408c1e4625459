#pragma once
// telvora-cli as a child process for the end-to-end suite: its arguments, extra environment,
// standard output and error, exit status; optionally a signal sent once its standard error
// shows a given text. Every wait is bounded.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace telvora::testing {

struct CliRun {
    int exitStatus = -1;  // -1: killed by a signal or still running at the deadline
    std::string out;
    std::string err;
};

struct CliSignal {
    std::string whenErrorShows;  // once standard error holds this text...
    int number = 0;              // ...this signal is sent, once
};

CliRun runCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
              const CliSignal& signal = {});

}  // namespace telvora::testing
