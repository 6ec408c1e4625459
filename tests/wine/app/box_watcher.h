#pragma once
// Message boxes shown while an action runs: a watcher thread finds each system message box
// (dialog class #32770) of this process as it appears, reads its caption, text and icon,
// and closes it with OK, so the action can go on.

#include <functional>
#include <string>
#include <vector>

namespace wine_boxes {

struct shown_box {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
    bool stop_icon = false;  // the error (stop) icon
    bool any_icon = false;
};

// Runs action on this thread and returns the boxes it showed, in order.
std::vector<shown_box> during(const std::function<void()>& action);

}  // namespace wine_boxes
