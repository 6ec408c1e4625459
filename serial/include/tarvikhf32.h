/*
 * tarvikhf32: the serial-port service.
 *
 * Fourteen operations, each taking a port id first and returning a signed 32-bit result.
 * On 32-bit Windows they are exported from tarvikhf32.dll by the ordinals below, with the
 * WINAPI (stdcall) convention; on Linux they are plain C functions of libtarvikhf32.so.
 * This table is the one place that documents every choice the library makes.
 *
 * | ord | operation                                   | meaning of the arguments, and of the result |
 * |-----|---------------------------------------------|---------------------------------------------|
 * | 32  | SerialOpen(id, com, flags, reserved, baud,   | opens COM port com+1 (com 0..3) for this process alone, in raw mode (no echo, no line discipline, no CR/LF translation) |
 * |     |            reserved, rx_size, tx_size, res)  | with 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS up; baud is a rate code (see below; 0 = the configured default, 9600) ; rx_size/tx_size are queue sizes in bytes, 0..65536 (Windows: passed to SetupComm; Linux: checked, then unused) ; flags, reserved: must be 0 ; input waiting from before the open is discarded ; receive timeout 2 units ; 0 or an error code: E_PORT_ID, E_BUSY (this id is already open: close it first; or the device is held by another id or by a living process), E_PORT_NUMBER, E_ARGUMENT, E_NO_DEVICE (also a path too long for the system, or one through a file), E_PERMISSION, E_NOT_SERIAL, E_IO |
 * | 37  | SerialCheck(id)                             | 0 while port id is held open by this process (also after its device has gone: the id is held until SerialClose), TARVIKHF32_E_NOT_OPEN otherwise |
 * | 35  | SerialClose(id)                             | releases the port (output already written still goes out); 0, or TARVIKHF32_E_NOT_OPEN ; after a device has gone, close and open again to reach it when it is back |
 * | 36  | SerialSetLine(id, speed, parity, data,       | speed: index 0..11 = 110 150 300 600 1200 2400 4800 9600 19200 38400 57600 115200 ; |
 * |     |               stop, control)                | parity 0 none 1 odd 2 even ; data 0..3 = 5..8 bits ; stop 0 = 1 bit, 1 = 2 bits ; control: bit 0 RTS/CTS flow, bit 1 XON/XOFF flow, bit 2 DTR and RTS up (clear: down, where the device has those lines), other bits must be 0 ; (7, 0, 3, 0, 4) = 9600 8N1, no flow control, DTR and RTS up, the same line as SerialOpen alone ; the line stays raw ; an argument out of range: TARVIKHF32_E_ARGUMENT ; settings the device cannot hold all of (a pty keeps only 8N): TARVIKHF32_E_NOT_SERIAL ; either way nothing changes |
 * | 50  | SerialSetMode(id, mode)                     | 0 = raw binary transfer (the only mode) ; other values: TARVIKHF32_E_ARGUMENT |
 * | 55  | SerialFlushInput(id)                        | discards every byte received and not yet read, the library's own buffer included |
 * | 56  | SerialFlushOutput(id)                       | discards every byte written and not yet sent |
 * | 38  | SerialSetTimeout(id, units)                 | receive timeout, in units of TARVIKHF32_TIMEOUT_UNIT_MS (default 1000 ms, so one unit is a second); 1..3600 ; default after open: 2 |
 * | 19  | SerialPutByte(id, value)                    | sends value & 0xFF (300 sends 44, -1 sends 255), after all earlier output ; 0 or an error code |
 * | 21  | SerialPutString(id, text)                   | sends the characters of the NUL-terminated text, without the NUL ; number of bytes sent or an error code ; a null text, or one of 2^31 characters or more (whose count the result cannot hold): TARVIKHF32_E_ARGUMENT, nothing sent |
 * | 25  | SerialWait(id, ms)                          | waits until all output has gone out, then up to ms milliseconds (>= 0) for input to arrive; number of bytes ready to read, or an error code when the receive failed (E_DEVICE_GONE, E_IO) |
 * | 5   | SerialGetByte(id)                           | the next received byte, 0..255, or -1 when none came within the timeout; -1 also for every failure (port not open, bad id, device gone): never another value |
 * | 7   | SerialGetBytes(id, count, buffer)           | receives up to count (>= 0) bytes; returns the number placed in buffer (short when the line falls silent for one timeout, or when the device fails after some bytes came: the next call gives the error) ; an error code when it fails before any byte came |
 * | 8   | SerialGetString(id, size, buffer)           | receives a text ended by CR (13), which is consumed and not stored (LF and every other byte are text): stores at most size-1 characters and a NUL, drops the rest up to the CR ; characters stored + 1 (> 0; strlen+1 unless a NUL byte came inside the text) when the CR came ; 0 when the line fell silent first, or when 1024 characters beyond the buffer were dropped without a CR ; an error code when the device failed first (E_DEVICE_GONE, E_IO) ; in every case the buffer holds what was stored, NUL-terminated |
 *
 * Waiting: a receive (SerialGetByte, SerialGetBytes, SerialGetString) ends when it has what it
 * asked for, or when the line has been silent for one timeout: the wait starts again with every
 * byte that arrives. SerialGetString also ends after dropping 1024 characters, so no stream can
 * hold a call for ever. A send gives up with TARVIKHF32_E_IO when no byte could go out for one
 * timeout (flow control holding the line); SerialWait's wait for output does the same.
 *
 * A device that goes away while open (a USB adapter pulled out; the far end of a pty closed, as
 * when the simulator is killed): the OS reports a hang-up, and the call that meets it ends at
 * once, without waiting out its timeout. From then on every call on that id answers
 * TARVIKHF32_E_DEVICE_GONE (SerialGetByte: -1) at once, until SerialClose; SerialCheck still
 * answers 0, as the id is held until it is closed. The old descriptor stays hung up even when
 * the device comes back (an adapter plugged in again, a simulator restarted behind the same
 * path): close the id and open it again to reach the device that is there now. Bytes taken in
 * before the hang-up are delivered first.
 *
 * Exclusive use (Linux): the device is locked with flock() on its descriptor, which the kernel
 * releases when the holder exits or is killed, so "held by a living process" is exactly "the
 * lock is taken": SerialOpen answers TARVIKHF32_E_BUSY then, and opens a line whose last holder
 * died. TIOCEXCL is set besides, to keep out programs that take no lock, except on a pty slave:
 * its tty (and the flag with it) outlives a killed holder while the other end stays open, and
 * would refuse every later open by an ordinary user.
 *
 * SerialOpen's baud code is the rate's leading digits: 3 300, 6 600, 12 1200, 24 2400, 48 4800,
 * 9 9600, 19 19200, 38 38400, 57 57600, 115 115200; 0 takes the configured default. The program
 * opens with code 9.
 *
 * Configuration (environment, read at every open):
 *   TARVIKHF32_COM<n>          device path of COM port n (1..4); default /dev/ttyS<n-1> on Linux,
 *                              \\.\COM<n> on Windows
 *   TARVIKHF32_BAUD            default line rate when SerialOpen's baud code is 0 (default 9600;
 *                              a value that is not one of the rates above is ignored)
 *   TARVIKHF32_TIMEOUT_UNIT_MS length of one SerialSetTimeout unit in ms, 1..60000 (default 1000;
 *                              other values are ignored)
 *   TARVIKHF32_TRACE           file that receives a timestamped hex trace of every byte in and
 *                              out, each open and close and every receive timeout, appended to
 *                              (format: serial/README.md); unset: no trace. Only a regular file
 *                              (or a new one, made readable by its owner only) is written; a
 *                              FIFO, device or symbolic link leaves the trace off
 *
 * Error codes are negative and never -1 (which means "no byte" for SerialGetByte). The OS's own
 * error number and message behind a failure go to the trace. Calls on one port id run one at a
 * time; different ids may be used from different threads.
 */
#ifndef TARVIKHF32_H
#define TARVIKHF32_H

#include <stdint.h>

#if defined(_WIN32)
#define TARVIKHF32_CALL __stdcall
#if defined(TARVIKHF32_BUILDING)
#define TARVIKHF32_API __declspec(dllexport)
#else
#define TARVIKHF32_API __declspec(dllimport)
#endif
#else
#define TARVIKHF32_CALL
#define TARVIKHF32_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TARVIKHF32_OK = 0,
    TARVIKHF32_E_PORT_NUMBER = -2,  /* COM number outside 0..3 */
    TARVIKHF32_E_NO_DEVICE = -3,    /* the device path names no device (missing, too long, through a file) */
    TARVIKHF32_E_BUSY = -4,         /* the device is held by another id or process, or this id is open */
    TARVIKHF32_E_PERMISSION = -5,   /* no permission to open the device (Linux: the dialout group) */
    TARVIKHF32_E_NOT_SERIAL = -6,   /* the path is not a serial device, or it refused the settings */
    TARVIKHF32_E_PORT_ID = -7,      /* port id outside 0..TARVIKHF32_MAX_PORTS-1 */
    TARVIKHF32_E_NOT_OPEN = -8,     /* the operation needs an open port */
    TARVIKHF32_E_ARGUMENT = -9,     /* an argument outside its documented range */
    TARVIKHF32_E_IO = -10,          /* the OS reported an I/O error, or a send stalled for one timeout */
    TARVIKHF32_E_DEVICE_GONE = -11  /* the device went away while open (hang-up); every call answers this until SerialClose */
};

#define TARVIKHF32_MAX_PORTS 8

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialOpen(uint32_t id, int32_t com, int32_t flags, int32_t reserved1,
                                                  int32_t baud, int32_t reserved2, int32_t rx_size,
                                                  int32_t tx_size, int32_t reserved3);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialCheck(uint32_t id);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialClose(uint32_t id);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetLine(uint32_t id, int32_t speed, int32_t parity, int32_t data,
                                                     int32_t stop, int32_t control);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetMode(uint32_t id, int32_t mode);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialFlushInput(uint32_t id);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialFlushOutput(uint32_t id);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetTimeout(uint32_t id, int32_t units);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialPutByte(uint32_t id, int32_t value);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialPutString(uint32_t id, const char *text);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialWait(uint32_t id, int32_t ms);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetByte(uint32_t id);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetBytes(uint32_t id, int32_t count, void *buffer);
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetString(uint32_t id, int32_t size, char *buffer);

#ifdef __cplusplus
}
#endif

#endif /* TARVIKHF32_H */
