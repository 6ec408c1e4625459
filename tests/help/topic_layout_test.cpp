// Placing a topic on a page: wrapping at blanks, links across lines, bullets, preformatted
// lines, heights. The measure makes every character 6 px wide (a bullet too) and every line
// 10 px high, a title's 20.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "help/core/help_parser.h"
#include "help/core/topic_layout.h"

namespace telvora::help {
namespace {

class FixedMeasure : public TextMeasure {
public:
    // Counting only bytes that are not UTF-8 continuation bytes makes the bullet, three bytes
    // long, measure 6 px like any letter.
    int width(std::string_view text, TextStyle) const override {
        int characters = 0;
        for (unsigned char ch : text) characters += (ch & 0xC0) != 0x80;  // UTF-8 lead bytes
        return 6 * characters;
    }
    int lineHeight(TextStyle style) const override { return style == TextStyle::Title ? 20 : 10; }
};

// Builds a document with a contents topic that links to 1, a filler topic 2 for links to target,
// and topic 1 titled "Title" holding the body. std::get throws if parsing failed, which fails the
// test.
Topic topicOf(const std::string& body) {
    auto parsed = parseHelpText("@contents Contents\n[[1]]\n@topic 2 Two\nx\n@topic 1 Title\n" + body);
    const auto& document = std::get<Document>(parsed);
    return *document.findContext(1);
}

// The pieces' texts, one line of the page per string, words joined with blanks.
std::vector<std::string> lines(const TopicLayout& layout) {
    std::vector<std::string> out;
    // Starting at -1 makes the first piece open a line. Pieces at the same y are joined with a
    // blank even where the layout left none, as with "two ." below.
    int y = -1;
    for (const PlacedText& piece : layout.pieces) {
        if (piece.y != y) {
            out.emplace_back();
            y = piece.y;
        } else if (!out.back().empty()) {
            out.back() += ' ';
        }
        out.back() += piece.text;
    }
    return out;
}

// One measure, without state, serves every test.
const FixedMeasure measure;

TEST(TopicLayoutTest, WrapsAtBlanksWithinTheMargins) {
    // 100 px page: 84 px between the margins, 14 characters.
    const TopicLayout layout = layoutTopic(topicOf("one two three four five six seven\n"), 100, measure);
    EXPECT_EQ(lines(layout), (std::vector<std::string>{"Title", "one two three", "four five six", "seven"}));
    // Every piece's right edge stays inside the right margin.
    for (const PlacedText& piece : layout.pieces) EXPECT_LE(piece.x + piece.width, 100 - kPageMargin) << piece.text;
    EXPECT_EQ(layout.pieces[1].x, kPageMargin);
    // Title 20, a gap of 5, three body lines of 10, a gap of 5, the bottom margin.
    EXPECT_EQ(layout.pieces[1].y, kPageMargin + 20 + 5);
    EXPECT_EQ(layout.height, kPageMargin + 20 + 5 + 30 + 5 + kPageMargin);
}

TEST(TopicLayoutTest, RunsOfBlanksCountAsOne) {
    // Two pieces are the title and one run; the blanks and the tab collapse to single blanks, so
    // the run is "a b c", 5 characters and 30 px.
    const TopicLayout layout = layoutTopic(topicOf("a    b\tc\n"), 400, measure);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[1].text, "a b c");
    EXPECT_EQ(layout.pieces[1].width, 5 * 6);
}

TEST(TopicLayoutTest, AWordWiderThanThePageKeepsALineOfItsOwn) {
    // The 26-letter word is 156 px, wider than the 84 px available. It is placed whole on its own
    // line, and "cd" starts another line.
    const TopicLayout layout = layoutTopic(topicOf("ab abcdefghijklmnopqrstuvwxyz cd\n"), 100, measure);
    EXPECT_EQ(lines(layout), (std::vector<std::string>{"Title", "ab", "abcdefghijklmnopqrstuvwxyz", "cd"}));
}

TEST(TopicLayoutTest, ALinkWrappedOverTwoLinesIsOneLinkWithItsTarget) {
    const TopicLayout layout =
        layoutTopic(topicOf("See [[2|the second topic here]] now.\n"), 100, measure);
    ASSERT_EQ(layout.links.size(), 1u);
    EXPECT_EQ(layout.links[0].target, 2u);
    ASSERT_EQ(layout.links[0].pieces.size(), 2u) << "one run on each line";
    int previousY = -1;
    std::string text;
    // Each run of the link carries link index 0 and Link style, and the runs go down the page in
    // order.
    for (int index : layout.links[0].pieces) {
        const PlacedText& piece = layout.pieces[static_cast<std::size_t>(index)];
        EXPECT_EQ(piece.style, TextStyle::Link);
        EXPECT_EQ(piece.link, 0);
        EXPECT_GE(piece.y, previousY);
        previousY = piece.y;
        text += (text.empty() ? "" : " ") + piece.text;
    }
    EXPECT_EQ(text, "the second topic here");
    EXPECT_GT(previousY, layout.pieces[static_cast<std::size_t>(layout.links[0].pieces[0])].y) << "it wraps";
}

TEST(TopicLayoutTest, WordsOfOneStyleOnALineMakeOneRun) {
    // Four pieces are the title, "plain", the link run and "plain again"; the link starts after 5
    // letters and a blank, 36 px past the margin.
    const TopicLayout layout = layoutTopic(topicOf("plain [[2|link words]] plain again\n"), 400, measure);
    ASSERT_EQ(layout.pieces.size(), 4u);
    EXPECT_EQ(layout.pieces[1].text, "plain");
    EXPECT_EQ(layout.pieces[2].text, "link words");
    EXPECT_EQ(layout.pieces[2].x, kPageMargin + 6 * 6) << "after \"plain\" and a blank";
    EXPECT_EQ(layout.pieces[3].text, "plain again");
    // A single 6 px blank separates one run from the next.
    EXPECT_EQ(layout.pieces[3].x, layout.pieces[2].x + layout.pieces[2].width + 6);
}

TEST(TopicLayoutTest, PunctuationAfterALinkStaysWithIt) {
    // "[[2|two]]." is one word: it never breaks between the link and its full stop.
    const TopicLayout layout = layoutTopic(topicOf("xxxxxxxxxx [[2|two]].\n"), 100, measure);
    EXPECT_EQ(lines(layout), (std::vector<std::string>{"Title", "xxxxxxxxxx", "two ."}));
    const PlacedText& link = layout.pieces[2];
    const PlacedText& stop = layout.pieces[3];
    EXPECT_EQ(stop.text, ".");
    EXPECT_EQ(stop.style, TextStyle::Body);
    EXPECT_EQ(stop.x, link.x + link.width) << "no blank between them";
}

TEST(TopicLayoutTest, BulletsStandBesideTheirIndentedItems) {
    // Each bullet is its own piece at the margin. Item text starts kBulletIndent further in, and
    // lines() joins the bullet with the item's first line because they share a y.
    const TopicLayout layout = layoutTopic(topicOf("* first item here\n* second\n"), 100, measure);
    EXPECT_EQ(lines(layout), (std::vector<std::string>{"Title", "\u2022 first item", "here", "\u2022 second"}));
    EXPECT_EQ(layout.pieces[1].text, kBullet);
    EXPECT_EQ(layout.pieces[2].text, "first item");
    EXPECT_EQ(layout.pieces[2].x, kPageMargin + kBulletIndent);
    EXPECT_EQ(layout.pieces[3].x, kPageMargin + kBulletIndent) << "a wrapped item keeps its indent";
}

TEST(TopicLayoutTest, PreformattedLinesStayAsWrittenAndUnwrapped) {
    // The first line is 33 characters, 198 px, far wider than the page, yet it stays one Fixed
    // piece with its blanks. The bare "|" line places no piece but still takes a line of height,
    // so "z" sits two 10 px lines lower.
    const TopicLayout layout = layoutTopic(topicOf("| a  b    c d e f g h i j k l m n o\n|\n| z\n"), 100, measure);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].text, "a  b    c d e f g h i j k l m n o");
    EXPECT_EQ(layout.pieces[1].style, TextStyle::Fixed);
    EXPECT_EQ(layout.pieces[2].text, "z");
    EXPECT_EQ(layout.pieces[2].y, layout.pieces[1].y + 20) << "the empty line keeps its height";
}

TEST(TopicLayoutTest, HeadingsAndLinksCarryTheirStyles) {
    // A link with no text shows its target's title, here "Contents", and targets kContentsContext;
    // piece 2 is the body word "text".
    const TopicLayout layout = layoutTopic(topicOf("= Head\ntext [[contents]]\n"), 400, measure);
    EXPECT_EQ(layout.pieces[0].style, TextStyle::Title);
    EXPECT_EQ(layout.pieces[1].style, TextStyle::Heading);
    EXPECT_EQ(layout.pieces[2].style, TextStyle::Body);
    EXPECT_EQ(layout.pieces[3].text, "Contents");
    EXPECT_EQ(layout.links[0].target, kContentsContext);
}

TEST(TopicLayoutTest, APageTooNarrowForAnyTextStillPlacesEverything) {
    // With no room between the margins, each word is placed anyway on a line of its own, as an
    // over-wide word is.
    const TopicLayout layout = layoutTopic(topicOf("one two\n"), 0, measure);
    EXPECT_EQ(lines(layout), (std::vector<std::string>{"Title", "one", "two"}));
}

}  // namespace
}  // namespace telvora::help
