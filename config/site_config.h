#pragma once
// A site's configuration as one file holds it: the device's four system settings and the
// transmitter records it holds. The same document is telvora-cli's backup and configuration
// file and telvora-sim's state file, so one can stand in for the other (docs/config-format.md).
//
// The model is what the device holds, record for record: a transmitter record is there or not,
// and a disabled transmitter is one whose rate is 0 (the program sends a disabled ID with
// rate 0, and a load reads rate 0 as disabled).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::config {

// The version this code writes. It reads this one and the unversioned files of older
// simulators (version 0: no "version" key, no "disabled" key).
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kFormatName = "telvora-config";

inline constexpr int kTransmitterCount = 256;      // IDs 0..255
inline constexpr std::size_t kCapcodeLength = 7;   // exactly seven ASCII digits
inline constexpr std::size_t kMaxTextLength = 25;  // 1..25 bytes
inline constexpr int kMaxRate = 9;                 // one ASCII digit on the line
inline constexpr int kMaxByteValue = 255;          // System ID and fault interval: one raw byte
inline constexpr std::string_view kUnsetLevel = "0000000";

struct Transmitter {
    int rate = 0;          // 0..9: 4 slow, 2 medium, 1 fast; 0 disabled
    std::string capcode;   // kCapcodeLength ASCII digits
    std::string text;      // 1..kMaxTextLength bytes, see isTextByte

    bool disabled() const { return rate == 0; }
    bool operator==(const Transmitter&) const = default;
};

struct SiteConfig {
    std::uint8_t systemId = 0;
    std::uint8_t faultInterval = 0;  // hours; 0 disables the fault report
    std::string level1{kUnsetLevel};
    std::string level2{kUnsetLevel};
    std::array<std::optional<Transmitter>, kTransmitterCount> transmitters{};

    bool operator==(const SiteConfig&) const = default;
};

// Seven ASCII digits: a transmitter capcode or a Level 1 / Level 2 capcode.
bool isCapcode(std::string_view text);

// A byte a stored text may hold: every value but NUL (which no text on the line can carry),
// EOT (which ends the text of a programming record) and CR (which ends it in the dump).
constexpr bool isTextByte(unsigned char byte) { return byte != 0 && byte != 4 && byte != 13; }

// What is wrong with a text, or nothing: "must be 1 to 25 characters, got 26", ...
std::optional<std::string> textProblem(std::string_view text);

// Texts are bytes on the line. In a file each byte is the character of the same code,
// U+0000..U+00FF, written in UTF-8, so every byte survives a file and reads the same in an
// editor as Latin-1 text. utf8ToText gives nothing for a character above U+00FF or bytes
// that are not UTF-8.
std::string textToUtf8(std::string_view bytes);
std::optional<std::string> utf8ToText(std::string_view utf8);

// A value for a message, taken as UTF-8: short values in quotes, long ones cut ("\"abc...\"
// (10485760 bytes)"), control characters (C1 included) and bytes that are not UTF-8 shown as
// \xNN, so a message never carries a file's bulk or a terminal escape to the terminal.
std::string shortQuote(std::string_view value);
// The same for a text of the line (bytes, each standing for U+0000..U+00FF): its characters
// as a file holds them, so "T\xFCr" shows as Tür on a UTF-8 console, not as a broken byte.
std::string shortQuoteText(std::string_view bytes);

}  // namespace telvora::config
