// Parses the text of a help file (format in help/FORMAT.md) into a Document.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "help/core/help_document.h"

namespace telvora::help {

// Larger inputs are refused before parsing; the real file is a few dozen kilobytes.
inline constexpr std::size_t kMaxHelpFileBytes = 1024 * 1024;

struct ParseError {
    std::size_t line = 0;  // 1-based; 0 when the fault belongs to the whole file
    std::string message;

    // "line 12: <message>", or the message alone for a whole-file fault.
    std::string describe() const;
};

// The first fault found stops the parse. Any byte sequence is accepted as input.
std::variant<Document, ParseError> parseHelpText(std::string_view text);

}  // namespace telvora::help
