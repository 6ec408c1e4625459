// tarvik-term opens at a size that shows the whole 25 x 80 screen, exactly, whatever cell its
// monospace font has: checked in separate processes (the font is one per process), one
// offered only DejaVu Sans Mono, the other only Liberation Mono (both from the project's
// package lists), whose cells differ.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tarviksc32::testing {
namespace {

struct OpenedView {
    std::string family;
    int cell_width = 0, line_height = 0;
    int viewport_width = 0, viewport_height = 0;
    int vertical_max = -1, horizontal_max = -1;
};

// Runs the probe with the given font configuration.
OpenedView open_view(const QString& font_config) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("FONTCONFIG_FILE", font_config);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TERM_SIZE_PROBE, {});
    EXPECT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split('\n');
    OpenedView view;
    if (lines.size() < 4) {
        ADD_FAILURE() << "probe printed: " << lines.join('|').toStdString();
        return view;
    }
    view.family = lines[0].toStdString();
    const auto pair = [&](int line, int& first, int& second) {
        first = lines[line].section(' ', 0, 0).toInt();
        second = lines[line].section(' ', 1, 1).toInt();
    };
    pair(1, view.cell_width, view.line_height);
    pair(2, view.viewport_width, view.viewport_height);
    pair(3, view.vertical_max, view.horizontal_max);
    return view;
}

void expect_whole_screen_exactly(const OpenedView& view, const std::string& what) {
    SCOPED_TRACE(what + ": " + view.family + ", cell " + std::to_string(view.cell_width) + " x " +
                 std::to_string(view.line_height));
    ASSERT_GT(view.cell_width, 0);
    ASSERT_GT(view.line_height, 0);
    EXPECT_EQ(view.viewport_width, 80 * view.cell_width);
    EXPECT_EQ(view.viewport_height, 25 * view.line_height);
    EXPECT_EQ(view.vertical_max, 0) << "lines out of view";
    EXPECT_EQ(view.horizontal_max, 0) << "columns out of view";
}

TEST(ScreenViewSize, OpensShowingTheWhole25By80ScreenExactlyWhateverTheCell) {
    const OpenedView dejavu = open_view(DEJAVU_ONLY_FONTCONFIG);
    const OpenedView liberation = open_view(LIBERATION_ONLY_FONTCONFIG);
    ASSERT_EQ(dejavu.family, "DejaVu Sans Mono");
    ASSERT_EQ(liberation.family, "Liberation Mono") << "fonts-liberation2 (scripts/packages.sh) is missing";
    EXPECT_NE(std::pair(dejavu.cell_width, dejavu.line_height), std::pair(liberation.cell_width, liberation.line_height))
        << "the two fonts should have different cells";
    expect_whole_screen_exactly(dejavu, "DejaVu Sans Mono");
    expect_whole_screen_exactly(liberation, "Liberation Mono");
}

}  // namespace
}  // namespace tarviksc32::testing
