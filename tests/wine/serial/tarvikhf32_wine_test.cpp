// tarvikhf32.dll as the program uses it: loaded at run time, each operation bound by its
// ordinal, and bytes exchanged over COM1 with a device that echoes everything back.
// Prints one line per check and "N passed, N failed"; exits non-zero on any failure.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tarvikhf32.h"

namespace {

using OpenFn = int32_t(__stdcall*)(uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
using IdFn = int32_t(__stdcall*)(uint32_t);
using IdIntFn = int32_t(__stdcall*)(uint32_t, int32_t);
using SetLineFn = int32_t(__stdcall*)(uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
using PutStringFn = int32_t(__stdcall*)(uint32_t, const char*);
using GetBytesFn = int32_t(__stdcall*)(uint32_t, int32_t, void*);
using GetStringFn = int32_t(__stdcall*)(uint32_t, int32_t, char*);

struct Operation {
    const char* name;
    WORD ordinal;
};

const Operation kOperations[] = {
    {"SerialGetByte", 5},    {"SerialGetBytes", 7},    {"SerialGetString", 8},   {"SerialPutByte", 19},
    {"SerialPutString", 21}, {"SerialWait", 25},       {"SerialOpen", 32},       {"SerialClose", 35},
    {"SerialSetLine", 36},   {"SerialCheck", 37},      {"SerialSetTimeout", 38}, {"SerialSetMode", 50},
    {"SerialFlushInput", 55}, {"SerialFlushOutput", 56},
};

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what) {
    (ok ? passed : failed) += 1;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
}

void checkEqual(long long got, long long expected, const std::string& what) {
    check(got == expected, what + " = " + std::to_string(got) + " (expected " + std::to_string(expected) + ")");
}

struct Library {
    OpenFn open;
    IdFn check, close, flushInput, flushOutput, getByte;
    IdIntFn setMode, setTimeout, putByte, wait;
    SetLineFn setLine;
    PutStringFn putString;
    GetBytesFn getBytes;
    GetStringFn getString;
};

FARPROC byOrdinal(HMODULE dll, WORD ordinal) { return GetProcAddress(dll, MAKEINTRESOURCEA(ordinal)); }

template <class Fn>
Fn as(FARPROC proc) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

bool bind(HMODULE dll, Library& lib) {
    bool all = true;
    for (const Operation& op : kOperations) {
        const FARPROC proc = byOrdinal(dll, op.ordinal);
        check(proc != nullptr, std::string(op.name) + " resolves by ordinal " + std::to_string(op.ordinal));
        check(proc != nullptr && proc == GetProcAddress(dll, op.name),
              std::string(op.name) + " is exported under its own name at that ordinal");
        all = all && proc != nullptr;
    }
    if (!all) return false;
    lib.getByte = as<IdFn>(byOrdinal(dll, 5));
    lib.getBytes = as<GetBytesFn>(byOrdinal(dll, 7));
    lib.getString = as<GetStringFn>(byOrdinal(dll, 8));
    lib.putByte = as<IdIntFn>(byOrdinal(dll, 19));
    lib.putString = as<PutStringFn>(byOrdinal(dll, 21));
    lib.wait = as<IdIntFn>(byOrdinal(dll, 25));
    lib.open = as<OpenFn>(byOrdinal(dll, 32));
    lib.close = as<IdFn>(byOrdinal(dll, 35));
    lib.setLine = as<SetLineFn>(byOrdinal(dll, 36));
    lib.check = as<IdFn>(byOrdinal(dll, 37));
    lib.setTimeout = as<IdIntFn>(byOrdinal(dll, 38));
    lib.setMode = as<IdIntFn>(byOrdinal(dll, 50));
    lib.flushInput = as<IdFn>(byOrdinal(dll, 55));
    lib.flushOutput = as<IdFn>(byOrdinal(dll, 56));
    return true;
}

// What the echoing device sends back for text, read as raw bytes.
std::string receive(const Library& lib, int32_t count) {
    char buffer[64] = {};
    const int32_t got = lib.getBytes(0, count, buffer);
    return std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
}

// The device goes away (the peer closes its end of the pty): a receive under a long timeout
// ends at once, and every later call says the device has gone until the port is closed.
void hangUp(const Library& lib) {
    checkEqual(lib.setTimeout(0, 100), TARVIKHF32_OK, "SerialSetTimeout 100 (5 s) before the hang-up");
    lib.putString(0, "HANG UP\r");
    const ULONGLONG start = GetTickCount64();
    checkEqual(lib.getByte(0), -1, "SerialGetByte on a line that hangs up");
    const ULONGLONG took = GetTickCount64() - start;
    check(took < 2500, "the hang-up ends the receive at once, after " + std::to_string(took) + " ms");
    checkEqual(lib.wait(0, 0), TARVIKHF32_E_DEVICE_GONE, "SerialWait after the hang-up");
    checkEqual(lib.putByte(0, 13), TARVIKHF32_E_DEVICE_GONE, "SerialPutByte after the hang-up");
    checkEqual(lib.check(0), 0, "SerialCheck after the hang-up: the id is held until closed");
}

void exchange(const Library& lib) {
    checkEqual(lib.check(0), TARVIKHF32_E_NOT_OPEN, "SerialCheck before open");
    checkEqual(lib.open(0, 4, 0, 0, 9, 0, 512, 512, 0), TARVIKHF32_E_PORT_NUMBER, "SerialOpen of COM5");
    checkEqual(lib.open(TARVIKHF32_MAX_PORTS, 0, 0, 0, 9, 0, 512, 512, 0), TARVIKHF32_E_PORT_ID,
               "SerialOpen of an id past the table");
    const int32_t opened = lib.open(0, 0, 0, 0, 9, 0, 512, 512, 0);
    checkEqual(opened, TARVIKHF32_OK, "SerialOpen of COM1 as the program opens it");
    if (opened != TARVIKHF32_OK) return;
    checkEqual(lib.check(0), 0, "SerialCheck while open");
    checkEqual(lib.open(1, 0, 0, 0, 9, 0, 512, 512, 0), TARVIKHF32_E_BUSY, "second open of COM1");

    checkEqual(lib.setLine(0, 7, 0, 3, 0, 4), TARVIKHF32_OK, "SerialSetLine 7, 0, 3, 0, 4");
    checkEqual(lib.setLine(0, 12, 0, 3, 0, 4), TARVIKHF32_E_ARGUMENT, "SerialSetLine with speed 12");
    // A pty keeps 8 data bits and no parity whatever it is told; the exchange below shows that
    // the refusal left the line as it was.
    checkEqual(lib.setLine(0, 7, 2, 2, 0, 4), TARVIKHF32_E_NOT_SERIAL, "SerialSetLine 7E1 on a pty");
    checkEqual(lib.setMode(0, 0), TARVIKHF32_OK, "SerialSetMode 0");
    checkEqual(lib.flushInput(0), TARVIKHF32_OK, "SerialFlushInput");
    checkEqual(lib.flushOutput(0), TARVIKHF32_OK, "SerialFlushOutput");
    checkEqual(lib.setTimeout(0, 2), TARVIKHF32_OK, "SerialSetTimeout 2");

    checkEqual(lib.putString(0, "HELLO\r"), 6, "SerialPutString of HELLO and CR");
    check(lib.wait(0, 72) >= 0, "SerialWait 72");
    char text[26] = {};
    checkEqual(lib.getString(0, 26, text), 6, "SerialGetString of the echo");
    check(std::strcmp(text, "HELLO") == 0, std::string("echoed text is HELLO: '") + text + "'");

    lib.putString(0, "ABC");
    lib.putByte(0, 'x');
    check(receive(lib, 4) == "ABCx", "SerialPutString sends no NUL");

    lib.putByte(0, 255);
    checkEqual(lib.getByte(0), 255, "byte 255 comes back as 255");
    lib.putByte(0, 0x141);
    checkEqual(lib.getByte(0), 0x41, "SerialPutByte sends the low 8 bits");

    checkEqual(lib.getByte(0), -1, "SerialGetByte on a silent line");
    lib.putString(0, "REA");
    checkEqual(lib.getBytes(0, 6, text), 3, "SerialGetBytes ends short on silence");

    // A receive ends when its bytes are there, not when the timeout runs out: with 100 units
    // (5 s) of timeout the echo must come back in a small part of that.
    checkEqual(lib.setTimeout(0, 100), TARVIKHF32_OK, "SerialSetTimeout 100");
    lib.putString(0, "PING\r");
    const ULONGLONG start = GetTickCount64();
    checkEqual(lib.getString(0, 26, text), 5, "SerialGetString of PING under a long timeout");
    const ULONGLONG took = GetTickCount64() - start;
    check(took < 2500, "the echo of PING is returned when it arrives, after " + std::to_string(took) + " ms");
    checkEqual(lib.setTimeout(0, 2), TARVIKHF32_OK, "SerialSetTimeout 2 again");

    lib.putString(0, "OLD");
    check(lib.wait(0, 2000) > 0, "the echo of OLD has arrived");
    lib.flushInput(0);
    lib.putString(0, "NEW");
    check(receive(lib, 3) == "NEW", "SerialFlushInput drops what came before");

    hangUp(lib);

    checkEqual(lib.close(0), TARVIKHF32_OK, "SerialClose");
    check(lib.check(0) != 0, "SerialCheck after close");
    checkEqual(lib.close(0), TARVIKHF32_E_NOT_OPEN, "second SerialClose");
    checkEqual(lib.getByte(0), -1, "SerialGetByte on a closed port");
}

}  // namespace

int main() {
    // Silences of 2 x 50 ms keep the timeout checks short. The DLL and this program share
    // msvcrt's environment, which the library reads at open.
    _putenv("TARVIKHF32_TIMEOUT_UNIT_MS=50");
    const HMODULE dll = LoadLibraryA("tarvikhf32.dll");
    check(dll != nullptr, "tarvikhf32.dll loads");
    Library lib{};
    if (dll != nullptr && bind(dll, lib)) exchange(lib);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && dll != nullptr ? 0 : 1;
}
