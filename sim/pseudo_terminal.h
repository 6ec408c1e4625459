#pragma once
// The pseudo-terminal the virtual device sits on. The device reads and writes the master;
// the program opens the slave as its serial port.

#include <string>

namespace telvora::sim {

class PseudoTerminal {
public:
    // Opens a master/slave pair with the slave in raw mode (no echo, no line discipline,
    // 8-bit clean). Throws std::system_error.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    // Held open for the device's whole life: while any slave fd is open the master never
    // reads as hung up, so the program may close and reopen the port between clicks.
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace telvora::sim
