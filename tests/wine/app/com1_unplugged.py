#!/usr/bin/env python3
"""COM1's device for tarvik-term.exe's hang-up test: a pty that sends a line every 100 ms
until the file named as the first argument appears, then closes its end, as an unplugged
device does (the line hangs up). Prints the terminal's path first; gives up after the number
of seconds given as the second argument (default 60), so it never outlives a test."""
import fcntl
import os
import pty
import signal
import sys
import termios
import time

unplug_when = sys.argv[1]
end = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 60.0)
master, slave = pty.openpty()
# As in pty_echo.py: the pty is this process's controlling terminal, so that wineserver, which
# opens COM ports itself, cannot take it as its own and be sent SIGHUP at the hang-up.
os.setsid()
fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
signal.signal(signal.SIGHUP, signal.SIG_IGN)
os.set_blocking(master, False)
print(os.ttyname(slave), flush=True)
# Lines sent before the program has set the port up may be flushed by it: keep sending.
while not os.path.exists(unplug_when):
    if time.monotonic() > end:
        sys.exit("com1_unplugged: never told to go away")
    try:
        os.write(master, b"the device is on the line\r\n")
    except BlockingIOError:  # nobody reads yet and the queue is full
        pass
    time.sleep(0.1)
os.close(master)
os.close(slave)
