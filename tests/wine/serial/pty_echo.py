#!/usr/bin/env python3
"""The device end of COM1 for the Windows serial test: a pty whose far side sends back every
byte it receives. Prints the terminal's path, then echoes until killed or for at most the
number of seconds given as the first argument (default 300), so it never outlives a test.
On "HANG UP" followed by CR it goes away as an unplugged device does: it closes its end of the
pty (the line hangs up) and exits."""
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import time

master, slave = pty.openpty()
# The pty becomes this process's controlling terminal, so that no other process can take it as
# its own (wineserver opens COM ports itself) and be sent SIGHUP when the line hangs up.
os.setsid()
fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
signal.signal(signal.SIGHUP, signal.SIG_IGN)
print(os.ttyname(slave), flush=True)
end = time.monotonic() + (float(sys.argv[1]) if len(sys.argv) > 1 else 300.0)
while time.monotonic() < end:
    ready, _, _ = select.select([master], [], [], 0.2)
    if not ready:
        continue
    try:
        data = os.read(master, 4096)
    except OSError:  # the slave side was closed by everyone: nothing more will come
        time.sleep(0.05)
        continue
    if b"HANG UP\r" in data:
        os.close(master)
        break
    os.write(master, data)
