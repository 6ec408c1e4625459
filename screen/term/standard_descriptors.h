#pragma once

namespace tarvik_term {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Run before anything else
// opens a descriptor: a program started with its standard input closed (`tarvik-term <&-`)
// would otherwise have the next descriptor opened (Qt's event-loop wake-up, a display
// connection) take number 0, and the standard-input reader would read that instead, showing
// its bytes and stealing its wake-ups; a closed 2 would send warnings into it as well.
void reserve_standard_descriptors();

}  // namespace tarvik_term
