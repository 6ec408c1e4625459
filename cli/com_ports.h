#pragma once
// COM1..COM4 as tarvikhf32 maps them: the environment variable TARVIKHF32_COM<n> when set,
// otherwise the library's default (/dev/ttyS<n-1> on Linux, \\.\COM<n> on Windows; the same
// rule as serial/src/config.cpp, which is private to the library).

#include <cstdint>
#include <string>

namespace telvora::cli {

inline constexpr int kComCount = 4;

struct ComMapping {
    int com = 1;
    std::string path;
    bool fromEnvironment = false;  // TARVIKHF32_COM<n> named it
};

ComMapping comMapping(int com);

// What an open error code of tarvikhf32 means to an installer, with what to do about it.
std::string openErrorMeaning(std::int32_t code);

}  // namespace telvora::cli
