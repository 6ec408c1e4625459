#pragma once
// The far end of a serial line for tests: a pseudo-terminal pair whose slave path stands in for
// a COM port. The test talks through the master as the device would.

#include <sys/types.h>

#include <string>

namespace tarvikhf32::test {

class PtyDevice {
public:
    PtyDevice();  // throws std::runtime_error when no pty can be had
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& path() const { return slavePath_; }
    // Our own descriptor of the slave side: it keeps the line up while the library closes and
    // reopens, and lets a test inspect the line settings without reading any data.
    int slaveFd() const { return slave_; }

    // Bytes from the device to the port.
    void send(const std::string& bytes);
    // Up to count bytes that the port sent, waiting at most waitMs for them all.
    std::string receive(std::size_t count, int waitMs = 2000);
    // Waits until bytes sent by the device can be read at the port, without reading them.
    bool waitUntilPortCanRead(int waitMs = 2000);
    // The device goes away (the line hangs up): the master is closed, or the process holding
    // it is killed.
    void hangUp();
    // From now on the master is held only by a child process, as a simulator holds its end;
    // hangUp() then kills that process, and the kernel closes the master. Nothing can be sent
    // or received through the device after this.
    void handMasterToChildProcess();

private:
    int master_ = -1;
    pid_t masterHolder_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace tarvikhf32::test
