/*
 * Parses help text line by line into topics, then checks links and builds the Document. run splits
 * lines and passes each one to handleLine, which picks a directive, block or continuation handler
 * from the first character and from open_, the kind of block a following line may join. A blank
 * line or a directive closes the open block. Each link is noted as pending, so links to topics
 * later in the file resolve; finish() checks them all, fills in empty link texts and passes the
 * parts to DocumentBuilder.
 */
#include "help/core/help_parser.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "help/core/utf8.h"

namespace telvora::help {

// The one place that may assemble a Document; the parser hands it finished topics.
class DocumentBuilder {
public:
    static Document build(std::vector<Topic> topics, std::size_t contentsIndex, std::map<ContextNumber, std::size_t> byContext) {
        Document document;
        document.topics_ = std::move(topics);
        document.contentsIndex_ = contentsIndex;
        document.byContext_ = std::move(byContext);
        return document;
    }
};

std::string ParseError::describe() const {
    if (line == 0) return message;
    return "line " + std::to_string(line) + ": " + message;
}

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kContentsKeyword = "contents";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    // "  ab\t" gives first = 2 and last = 3, so substr(2, 2) returns "ab"; an all-blank line
    // becomes empty.
    return text.substr(first, last - first + 1);
}

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

// Digits only, 1 to 4294967295; leading zeros are allowed.
std::optional<ContextNumber> parseContextNumber(std::string_view token) {
    if (token.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit: value is at most UINT32_MAX before the next step, so value *
        // 10 + 9 still fits in 64 bits; "4294967296" fails at its last digit.
        if (value > UINT32_MAX) return std::nullopt;
    }
    // "0" and "000" pass the digit loop but are refused here, because context 0 belongs to the
    // contents topic.
    if (value == 0) return std::nullopt;
    return static_cast<ContextNumber>(value);
}

std::string badNumber(std::string_view token, std::string_view where = {}) {
    return "bad context number '" + std::string(token) + "'" + std::string(where) + " (a whole number from 1 to 4294967295)";
}

// Appends spans, merging neighbouring text runs so a joined paragraph stays one run.
void appendSpans(Line& line, Line spans) {
    for (Span& span : spans) {
        // With the line ending in text "a", appending " " and then "b" leaves one span "a b"; a
        // link span always stays separate.
        if (!span.isLink && !line.empty() && !line.back().isLink)
            line.back().text += span.text;
        else
            line.push_back(std::move(span));
    }
}

struct PendingLink {
    ContextNumber target;
    std::size_t line;
};

class Parser {
public:
    std::variant<Document, ParseError> run(std::string_view text) {
        // The size is checked before anything else, so an oversized input fails as a whole-file
        // fault, whatever its content.
        if (text.size() > kMaxHelpFileBytes)
            return ParseError{0, "the file is larger than " + std::to_string(kMaxHelpFileBytes) + " bytes"};
        // These three leading bytes are dropped once, before lines are split, so they never reach
        // the first line's character checks.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

        std::size_t lineNumber = 0;
        // The lineNumber == 0 test makes an empty input still run as one empty line; a final "\n"
        // ends the loop without adding an empty line.
        while (!text.empty() || lineNumber == 0) {
            ++lineNumber;
            const auto end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            // Only a CR right before the line break is removed; a CR inside a line is still
            // refused as a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (auto fault = handleLine(line, lineNumber)) return ParseError{lineNumber, std::move(*fault)};
        }
        return finish();
    }

private:
    enum class Open { None, Paragraph, Bullets, Preformatted };

    std::optional<std::string> handleLine(std::string_view line, std::size_t lineNumber) {
        // Checks run before the comment test, so a "#" line with bad bytes still fails the parse.
        if (!isValidUtf8(line)) return "not valid UTF-8 text";
        for (char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
                static constexpr char kHex[] = "0123456789ABCDEF";
                // Byte 12 becomes "0x0C": the high nibble picks the first digit and the low nibble
                // the second.
                return std::string("control character 0x") + kHex[byte >> 4] + kHex[byte & 0xF] +
                       " (only tab is allowed)";
            }
        }
        // Only a "#" in the first column makes a comment, and a comment line does not close the
        // open block.
        if (!line.empty() && line.front() == '#') return std::nullopt;
        if (trim(line).empty()) {
            open_ = Open::None;
            return std::nullopt;
        }
        if (line.front() == '@') {
            open_ = Open::None;
            return directive(line.substr(1), lineNumber);
        }
        // Every later branch appends to topics_.back(), so content is refused until a directive
        // has created a topic.
        if (topics_.empty()) return "text before the first topic (a topic starts with @topic or @contents)";

        if (line.front() == '|') return preformatted(line.substr(1));
        // The marker must be followed by a blank or end the line, so "=x" or "*x" is ordinary
        // paragraph text.
        if (line.front() == '=' && (line.size() == 1 || isBlankChar(line[1]))) return heading(line.substr(1), lineNumber);
        if (line.front() == '*' && (line.size() == 1 || isBlankChar(line[1]))) return bullet(line.substr(1), lineNumber);
        // An indented line joins the open bullet item; with no bullet list open, it starts or
        // continues a paragraph, and its blanks are trimmed.
        if (open_ == Open::Bullets && isBlankChar(line.front())) return continueLine(line, lineNumber);
        // A leading backslash is dropped, so a paragraph can start with "@", "#", "|", "=" or "*"
        // without that character acting as a marker.
        if (line.front() == '\\') line.remove_prefix(1);
        if (open_ == Open::Paragraph) return continueLine(line, lineNumber);
        return startBlock(BlockKind::Paragraph, Open::Paragraph, line, lineNumber);
    }

    std::optional<std::string> directive(std::string_view rest, std::size_t lineNumber) {
        const auto nameEnd = rest.find_first_of(kBlanks);
        const std::string_view name = rest.substr(0, nameEnd);
        // The title is everything after the first blank, trimmed, so "@contents  Help  " gives the
        // title "Help".
        std::string_view arguments = nameEnd == std::string_view::npos ? std::string_view{} : trim(rest.substr(nameEnd));

        if (name == kContentsKeyword) {
            if (contentsIndex_) return "a second contents topic (the first is at line " + std::to_string(topics_[*contentsIndex_].line) + ")";
            if (arguments.empty()) return "missing title after @contents";
            // Taken before push_back, so it is the index the new topic gets.
            contentsIndex_ = topics_.size();
            topics_.push_back(Topic{kContentsContext, std::string(arguments), lineNumber, {}});
            return std::nullopt;
        }
        if (name == "topic") {
            const auto numberEnd = arguments.find_first_of(kBlanks);
            const std::string_view token = arguments.substr(0, numberEnd);
            if (token.empty()) return "missing context number after @topic";
            const auto context = parseContextNumber(token);
            if (!context) return badNumber(token);
            const std::string_view title = numberEnd == std::string_view::npos ? std::string_view{} : trim(arguments.substr(numberEnd));
            if (title.empty()) return "missing title after @topic " + std::string(token);
            // emplace adds nothing when the context is already used, and previous then points at
            // the first topic with that number, whose line goes into the message.
            const auto [previous, fresh] = numbered_.emplace(*context, topics_.size());
            if (!fresh) return "context " + std::to_string(*context) + " is already used by the topic at line " + std::to_string(topics_[previous->second].line);
            topics_.push_back(Topic{*context, std::string(title), lineNumber, {}});
            return std::nullopt;
        }
        return "unknown directive '@" + std::string(name) + "' (expected @topic or @contents)";
    }

    std::optional<std::string> preformatted(std::string_view rest) {
        // Only one space after "|" is dropped; further spaces and tabs stay verbatim, and a bare
        // "|" adds an empty line to the block.
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        Line verbatim;
        if (!rest.empty()) verbatim.push_back(Span{std::string(rest)});
        // Consecutive "|" lines share one Preformatted block; any other block, a blank line or a
        // directive changes open_, so the next "|" line starts a new one.
        if (open_ != Open::Preformatted) {
            blocks().push_back(Block{BlockKind::Preformatted, {}});
            open_ = Open::Preformatted;
        }
        blocks().back().lines.push_back(std::move(verbatim));
        return std::nullopt;
    }

    std::optional<std::string> heading(std::string_view rest, std::size_t lineNumber) {
        if (trim(rest).empty()) return "empty heading";
        // Open::None stops the next plain line from joining the heading; that line starts a new
        // paragraph.
        return startBlock(BlockKind::Heading, Open::None, rest, lineNumber);
    }

    std::optional<std::string> bullet(std::string_view rest, std::size_t lineNumber) {
        if (trim(rest).empty()) return "empty bullet item";
        if (open_ == Open::Bullets) {
            // Each "*" line inside an open list adds a new item line to the same block instead of
            // starting a new block.
            blocks().back().lines.emplace_back();
            return inlineSpans(rest, lineNumber, blocks().back().lines.back());
        }
        return startBlock(BlockKind::Bullets, Open::Bullets, rest, lineNumber);
    }

    std::optional<std::string> startBlock(BlockKind kind, Open open, std::string_view text, std::size_t lineNumber) {
        // The block starts with one empty line, which inlineSpans fills.
        blocks().push_back(Block{kind, {Line{}}});
        open_ = open;
        return inlineSpans(text, lineNumber, blocks().back().lines.back());
    }

    // A further source line of the open paragraph or bullet item, joined with one blank.
    std::optional<std::string> continueLine(std::string_view text, std::size_t lineNumber) {
        Line& target = blocks().back().lines.back();
        // The joining blank merges into a preceding text run, so "a" then "  b" gives "a b"; after
        // a link it becomes its own span.
        appendSpans(target, {Span{" "}});
        return inlineSpans(text, lineNumber, target);
    }

    // Appends the trimmed text, with its [[target]] and [[target|text]] links, to spans.
    std::optional<std::string> inlineSpans(std::string_view text, std::size_t lineNumber, Line& spans) {
        text = trim(text);
        while (!text.empty()) {
            const auto open = text.find("[[");
            // open != 0 also covers npos, where the whole rest is plain text. "see [[12|x]] now"
            // appends "see ", then a link to 12 with text "x", then " now".
            if (open != 0) appendSpans(spans, {Span{std::string(text.substr(0, open))}});
            if (open == std::string_view::npos) break;
            text.remove_prefix(open + 2);
            const auto close = text.find("]]");
            if (close == std::string_view::npos) return "a link without its closing ]]";
            const std::string_view inner = text.substr(0, close);
            text.remove_prefix(close + 2);

            const auto bar = inner.find('|');
            // The token is not trimmed, so "[[ 12]]" fails as a bad number; "contents" keeps the
            // kContentsContext target.
            const std::string_view token = inner.substr(0, bar);
            Span link{{}, true, kContentsContext};
            if (token != kContentsKeyword) {
                const auto context = parseContextNumber(token);
                if (!context) return badNumber(token, " in a link");
                link.target = *context;
            }
            if (bar != std::string_view::npos) {
                // Without a bar the text stays empty; finish() replaces it with the target topic's
                // title.
                link.text = trim(inner.substr(bar + 1));
                if (link.text.empty()) return "a link with an empty text";
            }
            // Targets are checked only in finish(), once every topic is known, so a link may lead
            // to a topic defined further down.
            pendingLinks_.push_back(PendingLink{link.target, lineNumber});
            spans.push_back(std::move(link));
        }
        return std::nullopt;
    }

    std::variant<Document, ParseError> finish() {
        // A link to contents cannot be checked before this point, because the @contents topic may
        // come anywhere in the file.
        if (!contentsIndex_) return ParseError{0, "no contents topic (a file needs one @contents line)"};
        for (const PendingLink& link : pendingLinks_) {
            if (link.target == kContentsContext) continue;
            if (!numbered_.contains(link.target))
                return ParseError{link.line, "a link to context " + std::to_string(link.target) + ", which no topic has"};
        }
        // A link written without its own text shows the title of the topic it leads to.
        for (Topic& topic : topics_)
            for (Block& block : topic.blocks)
                for (Line& line : block.lines)
                    for (Span& span : line)
                        if (span.isLink && span.text.empty())
                            span.text = topics_[span.target == kContentsContext ? *contentsIndex_ : numbered_.at(span.target)].title;
        // numbered_ never holds context 0, so the Document's byContext_ covers numbered topics
        // only; the contents topic is reached through contentsIndex.
        return DocumentBuilder::build(std::move(topics_), *contentsIndex_, std::move(numbered_));
    }

    // Only called once handleLine has made sure topics_ holds at least one topic.
    std::vector<Block>& blocks() { return topics_.back().blocks; }

    std::vector<Topic> topics_;
    // Empty until an @contents line is seen; it also lets a second @contents be reported with the
    // first one's line.
    std::optional<std::size_t> contentsIndex_;
    std::map<ContextNumber, std::size_t> numbered_;  // context -> index in topics_
    std::vector<PendingLink> pendingLinks_;
    // Set by each block start and cleared by blank lines, directives and headings; it decides
    // whether a line continues a block or starts one.
    Open open_ = Open::None;
};

}  // namespace

std::variant<Document, ParseError> parseHelpText(std::string_view text) { return Parser{}.run(text); }

}  // namespace telvora::help
