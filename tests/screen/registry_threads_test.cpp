// Two windows owned by two threads (a Windows host may run a message loop per thread): each
// thread's requests are served, and they share one table of slots. A registration caught
// half-way by the other thread must not take the slot that one has just filled.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "screen/backend/null/null_platform.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

// Holds the first allocation of the first thread that registers until another thread has
// gone through a whole registration of its own (or, should that thread never get in, for a
// bounded time, so that a registry that locks the table across allocation cannot hang the test).
class pausing_allocator final : public zeroed_allocator {
public:
    void* allocate(std::size_t bytes) noexcept override {
        std::unique_lock<std::mutex> guard(lock_);
        if (!paused_once_) {
            paused_once_ = true;
            paused_ = true;
            changed_.notify_all();
            changed_.wait_for(guard, std::chrono::seconds(10), [this] { return other_done_; });
            paused_ = false;
        }
        void* memory = std::calloc(1, bytes);
        held_.insert(memory);
        return memory;
    }
    void release(void* memory) noexcept override {
        const std::lock_guard<std::mutex> guard(lock_);
        held_.erase(memory);
        std::free(memory);
    }

    void wait_until_paused() {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [this] { return paused_; });
    }
    void other_done() {
        const std::lock_guard<std::mutex> guard(lock_);
        other_done_ = true;
        changed_.notify_all();
    }
    std::size_t held() {
        const std::lock_guard<std::mutex> guard(lock_);
        return held_.size();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool paused_once_ = false;
    bool paused_ = false;
    bool other_done_ = false;
    std::set<void*> held_;
};

TEST(RegistryThreads, ARegistrationInterruptedByAnotherThreadTakesAFreeSlotOfItsOwn) {
    null_platform host;  // serves every thread, as USER does for each thread's own windows
    pausing_allocator memory;
    {
        screen_registry registry(host, memory);
        const window_handle first = window(1);
        const window_handle second = window(2);

        std::thread first_thread([&] { registry.request(SCR_CREATE, first, 0, 0); });
        memory.wait_until_paused();
        std::thread second_thread([&] {
            registry.request(SCR_CREATE, second, 0, 0);
            const std::string text = "second's text";
            registry.request(SCR_WRITE, second, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
            memory.other_done();
        });
        second_thread.join();
        first_thread.join();

        const char_screen* first_screen = registry.registered_screen(first);
        const char_screen* second_screen = registry.registered_screen(second);
        ASSERT_NE(first_screen, nullptr);
        ASSERT_NE(second_screen, nullptr) << "the second window lost its screen to the first";
        EXPECT_NE(first_screen, second_screen);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(second_screen->row_ptrs[0]), 80), padded("second's text"));
        EXPECT_EQ(memory.held(), 6u) << "three blocks for each of the two screens, none lost";
    }
    EXPECT_EQ(memory.held(), 0u);
}

}  // namespace
}  // namespace tarviksc32::testing
