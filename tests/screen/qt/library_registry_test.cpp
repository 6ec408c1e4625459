// The shared library's process-wide registry over the Qt backend, through the exports as a
// host calls them: calls from a thread other than the GUI thread, widgets destroyed without
// SCR_DESTROY, and handles that are no widgets.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <tarviksc32.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

#include "qt_wait.h"
#include "qt_warnings.h"

namespace tarviksc32::testing {
namespace {

// The smallest host: the widget is the screen window and its paint handler asks the library.
class host_widget final : public QWidget {
public:
    host_widget() {
        resize(400, 300);
        TarvikScrCreate(this, 0, 0);
        TarvikScrResize(this);
    }

protected:
    void paintEvent(QPaintEvent*) override { TarvikScrPaint(this); }
};

void write(void* window, std::string_view bytes) {
    TarvikScrWrite(window, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Pixels that are not the widget's background: the ink of whatever its screen holds.
int ink_in(QWidget& widget) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = widget.palette().color(widget.backgroundRole()).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != background ? 1 : 0;
        }
    }
    return count;
}

// Runs the calls on a thread of their own and returns their results. A call that reaches Qt
// from there may never return (the backend's locks belong to the GUI thread); the test then
// fails and the process ends rather than hang.
std::vector<std::int32_t> on_worker_thread(const std::vector<std::function<std::int32_t()>>& calls) {
    std::promise<std::vector<std::int32_t>> done;
    std::future<std::vector<std::int32_t>> results = done.get_future();
    std::thread worker([&calls, &done] {
        std::vector<std::int32_t> answers;
        for (const auto& call : calls) {
            answers.push_back(call());
        }
        done.set_value(answers);
    });
    if (results.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: a call from a worker thread did not return within 10 s\n");
        std::_Exit(1);
    }
    worker.join();
    return results.get();
}

class LibraryRegistry : public ::testing::Test {
protected:
    void SetUp() override { take_qt_warnings(); }
    void TearDown() override { EXPECT_EQ(take_qt_warnings(), QStringList()); }
};

TEST_F(LibraryRegistry, CallsFromAnotherThreadAreRefusedEveryTime) {
    host_widget window;
    window.show();
    TarvikScrSetFocus(&window);  // the library has seen the window, and made its caret
    write(&window, "abc");
    settle();
    const int ink_before = ink_in(window);
    ASSERT_GT(ink_before, 0);

    void* const handle = &window;
    const std::vector<std::int32_t> results = on_worker_thread({
        [handle] { return TarvikScrSetFocus(handle); },
        [handle] { return TarvikScrSetFocus(handle); },
        [handle] { return TarvikScrWrite(handle, "more text", 9); },
        [handle] { return TarvikScrKillFocus(handle); },
        [handle] { return TarvikScrResize(handle); },
        [handle] { return tarvikw_char_screen(SCR_VSCROLL, handle, 1, 0); },
        [handle] { return TarvikScrDestroy(handle); },
    });

    EXPECT_EQ(results, std::vector<std::int32_t>(7, 0));
    settle();
    EXPECT_EQ(ink_in(window), ink_before) << "nothing written, nothing destroyed";
    write(&window, "d");
    EXPECT_GT(ink_in(window), ink_before) << "the GUI thread's calls are still served";
    TarvikScrDestroy(&window);
}

// The widget's destruction frees its slot: a new widget at the same address starts blank.
TEST_F(LibraryRegistry, ANewWidgetAtADestroyedOnesAddressStartsBlank) {
    alignas(host_widget) unsigned char storage[sizeof(host_widget)];
    auto* first = new (storage) host_widget;
    write(first, "old text");
    ASSERT_GT(ink_in(*first), 0);
    first->~host_widget();  // no SCR_DESTROY

    auto* second = new (storage) host_widget;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(ink_in(*second), 0) << "the old widget's text is gone with it";
    write(second, "new");
    EXPECT_GT(ink_in(*second), 0);
    second->~host_widget();
}

// More widgets than slots come and go without SCR_DESTROY, and handles that are no widgets
// ask for screens: a real window still gets one.
TEST_F(LibraryRegistry, SlotsGoWithTheirWidgetsAndNeverToMadeUpHandles) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<host_widget>> widgets;
        for (int i = 0; i < 10; ++i) {
            widgets.push_back(std::make_unique<host_widget>());
            write(widgets.back().get(), "text");
        }
    }
    int made_up[10] = {};
    for (int& handle : made_up) {
        TarvikScrCreate(&handle, 0, 0);
        write(&handle, "made up");
    }

    host_widget window;
    EXPECT_EQ(ink_in(window), 0) << "a new window starts blank";
    write(&window, "abc");
    EXPECT_GT(ink_in(window), 0) << "the window has a screen";
    TarvikScrDestroy(&window);
}

}  // namespace
}  // namespace tarviksc32::testing
