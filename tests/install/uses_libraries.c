/* A program of someone else's, built against the installed libraries through pkg-config:
 * their public headers compile as C, the linker finds both libraries, and the loader finds
 * them by their versioned names at run time. */
#include <stdio.h>

#include <tarvikhf32.h>
#include <tarviksc32.h>

int main(void) {
    /* No port is open in this process. */
    const int32_t check = SerialCheck(0);
    if (check != TARVIKHF32_E_NOT_OPEN) {
        fprintf(stderr, "SerialCheck(0) answered %d, not TARVIKHF32_E_NOT_OPEN\n", (int)check);
        return 1;
    }
    /* Bound by the loader: a screen call needs a host window, so only its address is taken. */
    int32_t (*write_bytes)(TarvikScrWindow, const void *, int32_t) = TarvikScrWrite;
    if (write_bytes == NULL) return 1;
    puts("libraries work");
    return 0;
}
