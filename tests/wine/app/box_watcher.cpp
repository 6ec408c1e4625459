#include "box_watcher.h"

#include "vcl/win32/windows_api.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "controls.h"

namespace wine_boxes {

namespace {

HWND find_box() {
    return wine_controls::FindTopLevel(L"#32770", GetCurrentProcessId());
}

shown_box read_box(HWND box) {
    shown_box seen;
    seen.caption = wine_controls::TextOf(box);
    HICON stop = LoadIconW(nullptr, MAKEINTRESOURCEW(32513));  // IDI_HAND, shared
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (wine_controls::ClassOf(child) != "Static" || !IsWindowVisible(child)) continue;
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            seen.any_icon = seen.any_icon || icon != nullptr;
            seen.stop_icon = seen.stop_icon || icon == stop;
        } else {
            const std::string text = wine_controls::TextOf(child);
            if (!text.empty()) seen.text = text;
        }
    }
    return seen;
}

}  // namespace

std::vector<shown_box> during(const std::function<void()>& action) {
    std::vector<shown_box> boxes;
    std::mutex lock;
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        // Polls for a box until the action has ended; every box the action shows blocks it
        // until closed here, so none can be missed.
        while (!done.load()) {
            if (HWND box = find_box(); box != nullptr && IsWindowVisible(box)) {
                shown_box seen = read_box(box);
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    boxes.push_back(std::move(seen));
                }
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                // Wait for it to go before looking for the next one.
                while (IsWindow(box) && !done.load()) Sleep(2);
            }
            Sleep(5);
        }
    });
    action();
    done.store(true);
    watcher.join();
    return boxes;
}

}  // namespace wine_boxes
