#include "help/core/help_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>

namespace telvora::help {
namespace {

// Records a test failure with the error's description first. If parsing failed, std::get then
// throws bad_variant_access, which ends that test.
Document expectDocument(std::variant<Document, ParseError> parsed) {
    if (const auto* error = std::get_if<ParseError>(&parsed)) ADD_FAILURE() << "parse failed: " << error->describe();
    return std::get<Document>(std::move(parsed));
}

// Spans built in the shape the parser yields: the text, whether it links, and the target context.
Span text(std::string value) { return Span{std::move(value)}; }
Span link(ContextNumber target, std::string value) { return Span{std::move(value), true, target}; }

// One input exercises every line form. It has a byte order mark and CRLF endings, comments that
// vanish even inside a paragraph, and continuation lines joined by one blank. It also has an
// indented line continuing a bullet, preformatted lines kept verbatim after the bar (an empty one
// included), and a backslash escaping a leading #.
TEST(HelpParser, ReadsTopicsBlocksAndLinks) {
    const Document document = expectDocument(parseHelpText(
        "\xEF\xBB\xBF# comment before anything\r\n"
        "@contents  Example Help  \r\n"
        "Intro line one\n"
        "# a comment inside the paragraph\n"
        "   and line two, see [[100]].\n"
        "\n"
        "= Steps\n"
        "* first [[100|load]]\n"
        "  continued\n"
        "* second\n"
        "after the list\n"
        "| verbatim  [[not a link]]\n"
        "|\n"
        "|   indented\n"
        "\\# not a comment\n"
        "@topic 0100 Load Data\n"
        "Back to [[contents]] or [[contents|the start]].\n"));

    const Topic& contents = document.contents();
    EXPECT_EQ(contents.title, "Example Help");
    EXPECT_EQ(contents.line, 2u);
    // A link without its own text takes the target topic's title, so [[100]] shows Load Data, a
    // title defined later in the file.
    const std::vector<Block> expected{
        {BlockKind::Paragraph, {{text("Intro line one and line two, see "), link(100, "Load Data"), text(".")}}},
        {BlockKind::Heading, {{text("Steps")}}},
        {BlockKind::Bullets, {{text("first "), link(100, "load"), text(" continued")}, {text("second")}}},
        {BlockKind::Paragraph, {{text("after the list")}}},
        {BlockKind::Preformatted, {{text("verbatim  [[not a link]]")}, {}, {text("  indented")}}},
        {BlockKind::Paragraph, {{text("# not a comment")}}},
    };
    EXPECT_EQ(contents.blocks, expected);

    const Topic* load = document.findContext(100);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->title, "Load Data");
    // The @topic 0100 line is the file's 16th, and its leading zero still gives context 100.
    EXPECT_EQ(load->line, 16u);
    // links() lists each link's target in order, and [[contents]] resolves to kContentsContext.
    EXPECT_EQ(load->links(), (std::vector<ContextNumber>{kContentsContext, kContentsContext}));
    EXPECT_EQ(load->blocks.at(0).lines.at(0).at(1), link(kContentsContext, "Example Help"));
    // linkTarget for kContentsContext gives the contents topic itself, the same object contents()
    // returns.
    EXPECT_EQ(&document.linkTarget(kContentsContext), &document.contents());
    EXPECT_EQ(document.topics().size(), 2u);
}

// The largest unsigned 32-bit context is accepted, and topics may come before the contents topic.
// findContext never returns the contents topic, not even for kContentsContext.
TEST(HelpParser, LookupFindsOnlyNumberedTopics) {
    const Document document = expectDocument(parseHelpText(
        "@topic 4294967295 Last\n@contents Start\n@topic 1 First\n"));
    EXPECT_EQ(document.contents().title, "Start");
    ASSERT_NE(document.findContext(4294967295u), nullptr);
    EXPECT_EQ(document.findContext(4294967295u)->title, "Last");
    EXPECT_EQ(document.findContext(1)->title, "First");
    EXPECT_EQ(document.findContext(kContentsContext), nullptr);
    EXPECT_EQ(document.findContext(2), nullptr);
}

// A link resolves even when its target comes after it, so targets are checked only once later
// topics are known.
TEST(HelpParser, LinkMayLeadToALaterTopic) {
    const Document document = expectDocument(parseHelpText("@contents C\nsee [[20]]\n@topic 20 Later\n"));
    EXPECT_EQ(document.contents().blocks.at(0).lines.at(0).at(1), link(20, "Later"));
}

// One rejected input: its test name, the text, the line the error must report (0 for a whole-file
// fault), and a fragment the message must contain.
struct MalformedCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* messagePart;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class HelpParserMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(HelpParserMalformed, ReportsTheFaultAndItsLine) {
    const MalformedCase& c = GetParam();
    const auto parsed = parseHelpText(c.text);
    const auto* error = std::get_if<ParseError>(&parsed);
    ASSERT_NE(error, nullptr) << "accepted";
    EXPECT_EQ(error->line, c.line) << error->describe();
    EXPECT_NE(error->message.find(c.messagePart), std::string::npos) << error->describe();
}

const std::string kOk = "@contents C\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpParserMalformed,
    testing::Values(
        MalformedCase{"Empty", "", 0, "no contents topic"},
        MalformedCase{"OnlyTopics", "@topic 1 A\n@topic 2 B\n", 0, "no contents topic"},
        MalformedCase{"TooLarge", kOk + std::string(kMaxHelpFileBytes, 'x'), 0, "larger than 1048576 bytes"},
        MalformedCase{"TextBeforeFirstTopic", "# c\n\nhello\n@contents C\n", 3, "before the first topic"},
        MalformedCase{"UnknownDirective", kOk + "@section 5 S\n", 2, "'@section'"},
        MalformedCase{"MissingNumber", kOk + "@topic\n", 2, "missing context number"},
        MalformedCase{"LettersForNumber", kOk + "@topic 1a Title\n", 2, "bad context number '1a'"},
        MalformedCase{"SignedNumber", kOk + "@topic +5 Title\n", 2, "bad context number '+5'"},
        MalformedCase{"ZeroNumber", kOk + "@topic 0 Title\n", 2, "bad context number '0'"},
        MalformedCase{"NumberTooLarge", kOk + "@topic 4294967296 Title\n", 2, "bad context number"},
        MalformedCase{"HugeNumber", kOk + "@topic 99999999999999999999999 T\n", 2, "bad context number"},
        MalformedCase{"TopicWithoutTitle", kOk + "@topic 100   \n", 2, "missing title"},
        MalformedCase{"ContentsWithoutTitle", "@contents\n", 1, "missing title"},
        MalformedCase{"DuplicateContext", kOk + "@topic 100 A\n\n@topic 100 B\n", 4, "already used by the topic at line 2"},
        MalformedCase{"DuplicateAfterLeadingZeros", kOk + "@topic 7 A\n@topic 007 B\n", 3, "context 7"},
        MalformedCase{"SecondContents", kOk + "@topic 1 A\n@contents D\n", 3, "first is at line 1"},
        MalformedCase{"EmptyHeading", kOk + "=   \n", 2, "empty heading"},
        MalformedCase{"EmptyBullet", kOk + "*\n", 2, "empty bullet"},
        MalformedCase{"UnclosedLink", kOk + "see [[100|x] here\n", 2, "closing ]]"},
        MalformedCase{"LinkClosedOnNextLine", kOk + "see [[100\n]]\n@topic 100 A\n", 2, "closing ]]"},
        MalformedCase{"LinkBadNumber", kOk + "text\nsee [[abc]]\n", 3, "bad context number 'abc' in a link"},
        MalformedCase{"LinkEmptyNumber", kOk + "see [[|x]]\n", 2, "bad context number ''"},
        MalformedCase{"LinkEmptyText", kOk + "see [[contents|  ]]\n", 2, "empty text"},
        MalformedCase{"DanglingLink", kOk + "a\n* b [[42]]\n@topic 41 T\n", 3, "context 42, which no topic has"},
        MalformedCase{"DanglingLinkInHeading", kOk + "= [[9]]\n", 2, "context 9"},
        MalformedCase{"InvalidUtf8", kOk + "ok\nbad \xC3\x28 byte\n", 3, "UTF-8"},
        MalformedCase{"OverlongUtf8", kOk + "\xC0\xAF\n", 2, "UTF-8"},
        MalformedCase{"TruncatedUtf8AtEnd", kOk + "\xE2\x82", 2, "UTF-8"},
        MalformedCase{"Surrogate", kOk + "\xED\xA0\x80\n", 2, "UTF-8"},
        MalformedCase{"NulByte", kOk + std::string("a\0b\n", 4), 2, "control character 0x00"},
        MalformedCase{"LoneCarriageReturn", kOk + "a\rb\n", 2, "control character 0x0D"},
        MalformedCase{"Delete", kOk + "a\x7F\n", 2, "0x7F"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Exactly kMaxHelpFileBytes is accepted, so the limit is inclusive. The text is padded with x to
// one byte short and ended with a newline.
TEST(HelpParser, AcceptsTheLargestFileAllowed) {
    std::string text = kOk + "x\n";
    text.resize(kMaxHelpFileBytes - 1, 'x');
    text += '\n';
    ASSERT_EQ(text.size(), kMaxHelpFileBytes);
    expectDocument(parseHelpText(text));
}

// Well-formed multibyte UTF-8 in a title survives unchanged, and a tab inside text is accepted.
TEST(HelpParser, AcceptsWellFormedMultibyteText) {
    const Document document = expectDocument(parseHelpText("@contents Hilfe \xC3\xBC\xE2\x82\xAC\xF0\x9F\x93\x9F\n\tTab\n"));
    EXPECT_EQ(document.contents().title, "Hilfe \xC3\xBC\xE2\x82\xAC\xF0\x9F\x93\x9F");
}

// Whatever the bytes, the parser ends with a document or an error inside the input; a
// document it returns keeps its promises (a contents topic, links that lead somewhere).
void expectSoundOutcome(const std::string& input) {
    const auto parsed = parseHelpText(input);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
        EXPECT_LE(error->line, lines);
        EXPECT_FALSE(error->message.empty());
        return;
    }
    const Document& document = std::get<Document>(parsed);
    // A returned document must have a titled contents topic and no link without a target.
    EXPECT_FALSE(document.contents().title.empty());
    for (const Topic& topic : document.topics())
        for (ContextNumber target : topic.links())
            EXPECT_TRUE(target == kContentsContext || document.findContext(target) != nullptr);
}

// 2000 inputs of 0 to 400 random bytes from a fixed seed, so any failure repeats on every run.
TEST(HelpParser, ArbitraryBytesNeverBreakIt) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 400);
    for (int round = 0; round < 2000; ++round) {
        std::string input(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : input) c = static_cast<char>(byte(random));
        expectSoundOutcome(input);
    }
}

// Each round makes 1 to 6 random inserts, deletions or replacements in a valid file, drawn from
// the format's marks, digits, blanks and a few bytes outside ASCII. Inputs stay near the grammar
// and reach checks that pure random bytes seldom do.
TEST(HelpParser, MutatedValidFilesNeverBreakIt) {
    const std::string seed =
        "@contents C\nIntro [[1]] and [[2|two]]\n* item\n  more\n| pre\n= Head\n"
        "@topic 1 One\ntext [[contents]]\n@topic 2 Two\n\\@escaped\n";
    const std::string alphabet = "@[]|*=#\\ \n\t0123456789abc\xC3\xBF\x80";
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string input = seed;
        std::uniform_int_distribution<int> edits(1, 6);
        for (int edit = edits(random); edit > 0; --edit) {
            // position may equal the size, where an insert appends; erase and replace skip that
            // position because it holds no byte.
            std::uniform_int_distribution<std::size_t> at(0, input.size());
            const std::size_t position = at(random);
            switch (random() % 3) {
            case 0: input.insert(position, 1, alphabet[pick(random)]); break;
            case 1: if (position < input.size()) input.erase(position, 1); break;
            default: if (position < input.size()) input[position] = alphabet[pick(random)]; break;
            }
        }
        expectSoundOutcome(input);
    }
}

// describe puts "line N: " in front only when the line is not 0.
TEST(ParseError, DescribesWithOrWithoutALine) {
    EXPECT_EQ((ParseError{12, "empty heading"}).describe(), "line 12: empty heading");
    EXPECT_EQ((ParseError{0, "no contents topic"}).describe(), "no contents topic");
}

}  // namespace
}  // namespace telvora::help
