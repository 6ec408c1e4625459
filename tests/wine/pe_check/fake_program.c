/*
 * A stand-in for a program that uses tarvikhf32.dll, for the static checker's own tests of
 * programs: it calls two of the library's operations and exports nothing. How it binds them
 * and its subsystem are chosen when it is linked (pe_check/CMakeLists.txt); compiled with
 * CALL_UNKNOWN_ORDINAL it also calls an operation the library does not export.
 */
#include <stdint.h>

#include "tarvikhf32.h"

#ifdef CALL_UNKNOWN_ORDINAL
TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGone(uint32_t id);
#endif

int main(void) {
    int32_t status = SerialCheck(0);
    status += SerialClose(0);
#ifdef CALL_UNKNOWN_ORDINAL
    status += SerialGone(0);
#endif
    return status == 0 ? 0 : 1;
}
