// The shipped Telvora2.hlp: it parses, and every help context the window asks for has a topic.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "help/core/help_file.h"

namespace telvora::help {
namespace {

// Shares one opened help file across every test of the suite: it is opened once before the first
// test and deleted after the last.
class RealHelpFile : public testing::Test {
protected:
    // Opens the path given by the TELVORA_TEST_HELP_FILE macro, with an empty second argument, and
    // keeps the result on the heap so that each test reads the same parse.
    static void SetUpTestSuite() { opened_ = new OpenedHelpFile(openHelpFile(TELVORA_TEST_HELP_FILE, {})); }
    static void TearDownTestSuite() { delete opened_; }

    // Throwing with the parser's problem text makes every test except Parses fail with that reason
    // instead of dereferencing an empty optional.
    static const Document& document() {
        if (!opened_->document) throw std::runtime_error(opened_->problem);
        return *opened_->document;
    }

    static inline OpenedHelpFile* opened_ = nullptr;
};

TEST_F(RealHelpFile, Parses) { EXPECT_TRUE(opened_->document.has_value()) << opened_->problem; }

TEST_F(RealHelpFile, HasATopicForEveryHelpContextOfTheWindow) {
    // Each help context number the window asks for, paired with a piece its topic's title must
    // contain; "ulsing rate" matches whether the first letter is capital or not.
    const struct {
        ContextNumber context;
        const char* titlePart;
    } contexts[] = {
        {100, "Load Data"}, {200, "Send To Device"}, {300, "Transmitter ID"}, {400, "Pager Capcode"},
        {500, "Text for Pager / Display"}, {600, "ulsing rate"}, {750, "Fault in Hrs"},
        {850, "Pager Escalation Capcodes"},
    };
    for (const auto& c : contexts) {
        const Topic* topic = document().findContext(c.context);
        // ASSERT ends this test at the first missing context, because the next two lines
        // dereference topic.
        ASSERT_NE(topic, nullptr) << c.context;
        EXPECT_NE(topic->title.find(c.titlePart), std::string::npos) << topic->title;
        EXPECT_FALSE(topic->blocks.empty()) << c.context;
    }
}

TEST_F(RealHelpFile, ContentsLinksToEveryTopic) {
    // A context linked more than once collapses to one entry in the set.
    const std::vector<ContextNumber> links = document().contents().links();
    const std::set<ContextNumber> linked(links.begin(), links.end());
    for (const Topic& topic : document().topics()) {
        // The contents topic is recognised by address and skipped, since it is not expected to
        // link to itself.
        if (&topic == &document().contents()) continue;
        EXPECT_TRUE(linked.contains(topic.context)) << topic.context;
    }
}

// Every status text and message of a load and a send appears word for word, blanks included.
TEST_F(RealHelpFile, NamesEveryStatusTextExactly) {
    // Span texts are joined with nothing between them, so a quoted text is found even when it
    // crosses spans, but two lines run together without a blank.
    std::string allText;
    for (const Topic& topic : document().topics())
        for (const Block& block : topic.blocks)
            for (const Line& line : block.lines)
                for (const Span& span : line) allText += span.text;
    // The quote marks are part of what is searched for, so any blank just inside them must be in
    // the help text exactly.
    for (const char* quoted : {"\"Trying to connect to device \"", "\"Connected to Device \"",
                               "\"Error communicating with device\"", "\"Data received from Device \"",
                               "\"Error receiving data \"", "\"Error processing id \"", "\"Error processing id 017\"",
                               "\"Done Sending to Device \"", "\"Init Port Error \"", "is not a valid integer value.\"",
                               "TARVIKHF32_COM1", "/dev/ttyS0", "dialout", "twelve blanks"})
        EXPECT_NE(allText.find(quoted), std::string::npos) << quoted;
}

}  // namespace
}  // namespace telvora::help
