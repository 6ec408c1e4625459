// Any bytes as a help file. The parser must return (never throw or crash), and what it returns
// must hold what the document promises to the help window: one contents topic, numbered topics
// found by their own numbers, every link leading to a topic of the document, texts that are
// UTF-8 without control characters but tab, and an error that points at a line of the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "help/core/help_parser.h"
#include "help/core/utf8.h"

namespace {

using namespace telvora::help;

void require(bool condition) {
    if (!condition) std::abort();
}

bool isShowableText(std::string_view text) {
    return isValidUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return (byte < 0x20 && c != '\t') || byte == 0x7F;
           });
}

void checkLine(const Document& document, const Line& line, bool preformatted) {
    for (const Span& span : line) {
        require(isShowableText(span.text));
        if (!span.isLink) continue;
        require(!preformatted);
        require(!span.text.empty());
        require(span.target == kContentsContext || document.findContext(span.target) != nullptr);
        document.linkTarget(span.target);  // would throw for a target it does not hold
    }
}

void checkDocument(const Document& document) {
    const Topic& contents = document.contents();
    require(contents.context == kContentsContext);
    std::size_t contentsTopics = 0;
    for (const Topic& topic : document.topics()) {
        require(!topic.title.empty() && isShowableText(topic.title));
        if (topic.context == kContentsContext) {
            ++contentsTopics;
            require(&topic == &contents);
        } else {
            require(document.findContext(topic.context) == &topic);
        }
        for (const Block& block : topic.blocks) {
            if (block.kind == BlockKind::Paragraph || block.kind == BlockKind::Heading) require(block.lines.size() == 1);
            for (const Line& line : block.lines) checkLine(document, line, block.kind == BlockKind::Preformatted);
        }
    }
    require(contentsTopics == 1);
    require(document.findContext(kContentsContext) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::variant<Document, ParseError> result = parseHelpText(text);
    if (const auto* document = std::get_if<Document>(&result)) {
        checkDocument(*document);
    } else {
        const ParseError& error = std::get<ParseError>(result);
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        require(!error.message.empty() && error.line <= lines);
        require(!error.describe().empty());
    }
    return 0;
}
