/*
 * Tests HelpViewer. Given a file name, a command (kHelpContents, kHelpContext or kHelpQuit) and a
 * context number, it opens or reuses a HelpWindow owned by a given widget. Each problem goes to a
 * message function or, when none is given, to a message box. The window shows topics in a
 * QTextBrowser named topicView, with backButton and contentsButton; tests drive it by emitting
 * anchorClicked and clicking those buttons. main creates the QApplication the widgets need.
 */
#include "help/qt/help_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "help/qt/help_window.h"
#include "temp_folder.h"

namespace telvora::help {
namespace {

using testing_support::TempFolder;

// Three topics linked to one another; the angle brackets in a title check that text is never read
// as markup.
constexpr const char* kSmallHelp =
    "@contents Small Help\n"
    "Start here: [[100]], [[200|the other]].\n"
    "@topic 100 First <Topic>\n"
    "See [[200]].\n"
    "@topic 200 Second\n"
    "Back to [[contents]].\n";

class HelpViewerTest : public testing::Test {
protected:
    // file_ is initialized from folder_, which is declared first, so the folder exists before the
    // file is written into it.
    HelpViewerTest() : file_(folder_.write("Small.hlp", kSmallHelp).string()) {}

    QString shownText() const { return browser()->toPlainText(); }
    // Looked up on each call, since viewer_.window() stays null until a request opens a window.
    QTextBrowser* browser() const { return viewer_.window()->findChild<QTextBrowser*>("topicView"); }
    QPushButton* button(const char* name) const { return viewer_.window()->findChild<QPushButton*>(name); }

    TempFolder folder_;
    std::string file_;
    QWidget owner_;
    QStringList messages_;
    // Declared after owner_ and messages_, which it refers to, so both are constructed before it
    // and destroyed after it.
    HelpViewer viewer_{&owner_, [this](const QString& text) { messages_ << text; }};
};

TEST_F(HelpViewerTest, ContentsCommandShowsTheContentsTopicInAnOwnedWindow) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContents, 0));
    HelpWindow* window = viewer_.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), &owner_);
    EXPECT_EQ(window->windowTitle(), "Small Help");
    EXPECT_EQ(window->currentTopic(), kContentsContext);
    // The shown text begins with the topic title, which comes before the topic's body.
    EXPECT_TRUE(shownText().startsWith("Small Help")) << shownText().toStdString();
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(HelpViewerTest, ContextCommandShowsThatTopic) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContext, 200));
    EXPECT_EQ(viewer_.window()->currentTopic(), 200u);
    EXPECT_TRUE(shownText().startsWith("Second")) << shownText().toStdString();

    // Titles and text are shown as written, never taken for markup.
    ASSERT_TRUE(viewer_.request(file_, kHelpContext, 100));
    EXPECT_TRUE(shownText().startsWith("First <Topic>")) << shownText().toStdString();
}

TEST_F(HelpViewerTest, UnknownContextIsReportedAndOpensNothing) {
    // Context data is an unsigned long, and this value's low 32 bits are 100, so narrowing it
    // would wrongly show topic 100. Context 0 and 4294967295 name no topic either.
    const unsigned long wideData = (1UL << 32) + 100;  // must not be taken for context 100
    for (unsigned long data : {0UL, 150UL, 4294967295UL, wideData}) {
        messages_.clear();
        EXPECT_FALSE(viewer_.request(file_, kHelpContext, data)) << data;
        ASSERT_EQ(messages_.size(), 1) << data;
        EXPECT_TRUE(messages_[0].contains(QStringLiteral("no topic for context %1").arg(data))) << messages_[0].toStdString();
        // A refused request opens no window.
        EXPECT_EQ(viewer_.window(), nullptr);
    }
}

TEST_F(HelpViewerTest, UnknownContextLeavesAnOpenWindowAsItWas) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContext, 100));
    // A refused context keeps the shown topic and reports exactly once.
    EXPECT_FALSE(viewer_.request(file_, kHelpContext, 999));
    EXPECT_EQ(viewer_.window()->currentTopic(), 100u);
    EXPECT_EQ(messages_.size(), 1);
}

TEST_F(HelpViewerTest, FileProblemsAreReportedThroughTheMessageFunction) {
    const std::string broken = folder_.write("Broken.hlp", "@contents C\nsee [[77]]\n").string();
    const std::string notOurs = folder_.write("Binary.hlp", std::string("\x3F\x5F\x03\x00\x00\x00", 6)).string();
    const struct {
        std::string name;
        const char* part;
    } cases[] = {
        {(folder_.path() / "Missing.hlp").string(), "was not found"},
        {"NoSuchHelpFile.hlp", "\"NoSuchHelpFile.hlp\" was not found"},
        {broken, "line 2: a link to context 77"},
        {notOurs, "line 1: control character"},
    };
    for (const auto& c : cases) {
        messages_.clear();
        for (unsigned command : {unsigned{kHelpContents}, unsigned{kHelpContext}})
            EXPECT_FALSE(viewer_.request(c.name, command, 100)) << c.name;
        ASSERT_EQ(messages_.size(), 2) << c.name;
        EXPECT_TRUE(messages_[0].contains(QString::fromStdString(c.part))) << messages_[0].toStdString();
    }
    EXPECT_EQ(viewer_.window(), nullptr);
}

TEST_F(HelpViewerTest, LinksBackAndContentsNavigate) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContents, 0));
    QPushButton* back = button("backButton");
    ASSERT_NE(back, nullptr);
    // Back starts disabled because there is no history yet.
    EXPECT_FALSE(back->isEnabled());

    emit browser()->anchorClicked(QUrl("topic:100"));
    EXPECT_EQ(viewer_.window()->currentTopic(), 100u);
    emit browser()->anchorClicked(QUrl("topic:200"));
    EXPECT_EQ(viewer_.window()->currentTopic(), 200u);
    // A link that is not a topic: URL, or that names no topic, changes neither the shown topic nor
    // the history; back from 200 therefore lands on 100.
    emit browser()->anchorClicked(QUrl("https://example.org/"));  // not ours: ignored
    emit browser()->anchorClicked(QUrl("topic:555"));             // no such topic: ignored
    EXPECT_EQ(viewer_.window()->currentTopic(), 200u);

    back->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), 100u);
    // Contents is pushed onto the history like a link, so back returns to 100, then to the
    // contents topic, where the history is empty again.
    button("contentsButton")->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), kContentsContext);
    back->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), 100u);
    back->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), kContentsContext);
    EXPECT_FALSE(back->isEnabled());
}

TEST_F(HelpViewerTest, RenderedLinksLeadWhereTheFileSays) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContents, 0));
    const QString html = browser()->toHtml();
    // Links are rendered as topic:N URLs, the same form anchorClicked accepts.
    EXPECT_TRUE(html.contains("href=\"topic:100\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("href=\"topic:200\""));
    // A link without its own text shows the target's title, here First <Topic>.
    EXPECT_TRUE(shownText().contains("First <Topic>, the other."));
}

// Program requests add to the same history as clicks. A request for another file restarts it, so
// back from topic 100 of Other.hlp leads only to that file's contents topic.
TEST_F(HelpViewerTest, ARequestFromTheProgramCanBeWalkedBack) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContext, 200));
    ASSERT_TRUE(viewer_.request(file_, kHelpContext, 100));
    button("backButton")->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), 200u);

    // Another file starts a fresh history.
    const std::string other = folder_.write("Other.hlp", "@contents Other\n@topic 100 X\n").string();
    ASSERT_TRUE(viewer_.request(other, kHelpContext, 100));
    button("backButton")->click();
    EXPECT_EQ(viewer_.window()->currentTopic(), kContentsContext);
    EXPECT_FALSE(button("backButton")->isEnabled());
}

TEST_F(HelpViewerTest, QuitClosesTheWindowAndOtherCommandsAreRefused) {
    ASSERT_TRUE(viewer_.request(file_, kHelpContents, 0));
    // Quit hides the window and returns true. Commands 4 and 0 are refused without any message.
    EXPECT_TRUE(viewer_.request(file_, kHelpQuit, 0));
    EXPECT_FALSE(viewer_.window()->isVisible());
    EXPECT_FALSE(viewer_.request(file_, 4, 0));
    EXPECT_FALSE(viewer_.request(file_, 0, 100));
    EXPECT_TRUE(messages_.isEmpty());
}

// Help-file text inside a topic, and in the default message box a fault that quotes a line of
// the file, are shown as written: markup in them is never read as markup.
TEST(HelpViewerPlainText, FileTextThatLooksLikeMarkupIsShownAsWritten) {
    TempFolder folder;
    const std::string shown = folder.write("Shown.hlp", "@contents A <b>bold</b> title\n"
                                                        "Text with <i>tags</i> & [[contents|a <u>link</u>]].\n"
                                                        "* <li>item\n"
                                                        "| <pre>kept</pre>\n").string();
    QWidget owner;
    HelpViewer viewer(&owner);
    ASSERT_TRUE(viewer.request(shown, kHelpContents, 0));
    const QString text = viewer.window()->findChild<QTextBrowser*>("topicView")->toPlainText();
    for (const char* written : {"A <b>bold</b> title", "Text with <i>tags</i> & a <u>link</u>.", "<li>item", "<pre>kept</pre>"}) {
        EXPECT_TRUE(text.contains(QLatin1String(written))) << written << " in: " << text.toStdString();
    }

    // A directive made of markup makes the parse fail, and with no message function the viewer
    // shows a box. The zero-delay timer fires inside the box's modal loop, records its format and
    // text, and closes it so the request can return.
    const std::string faulty = folder.write("Faulty.hlp", "@<b>bold</b> x\n").string();
    Qt::TextFormat format = Qt::AutoText;
    QString message;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        message = box->text();
        box->close();
    });
    EXPECT_FALSE(viewer.request(faulty, kHelpContents, 0));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(message.contains("'@<b>bold</b>'")) << message.toStdString();
}

// Each listed context must open from the real help file and become the current topic, with no
// message reported.
TEST(HelpViewerRealFile, OpensEveryContextOfTheWindow) {
    QWidget owner;
    QStringList messages;
    HelpViewer viewer(&owner, [&](const QString& text) { messages << text; });
    ASSERT_TRUE(viewer.request(TELVORA_TEST_HELP_FILE, kHelpContents, 0)) << messages.join("\n").toStdString();
    for (unsigned long context : {100UL, 200UL, 300UL, 400UL, 500UL, 600UL, 750UL, 850UL}) {
        EXPECT_TRUE(viewer.request(TELVORA_TEST_HELP_FILE, kHelpContext, context)) << context;
        EXPECT_EQ(viewer.window()->currentTopic(), context);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

}  // namespace
}  // namespace telvora::help

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery runs this binary at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, created here after InitGoogleTest has removed gtest's own flags
    // from argc and argv.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
