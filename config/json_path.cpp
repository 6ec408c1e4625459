#include "config/json_path.h"

#include "config/site_config.h"

namespace telvora::config {

using Event = nlohmann::json::parse_event_t;

namespace {
constexpr std::size_t kMaxPathLength = 80;
}  // namespace

bool JsonPath::follow(Event event, const nlohmann::json& parsed) {
    switch (event) {
    case Event::object_start:
        levels_.push_back({false, {}, 0});
        break;
    case Event::array_start:
        levels_.push_back({true, {}, 0});
        break;
    case Event::key:
        if (!levels_.empty() && parsed.is_string()) {
            // A key that shows as itself is a bare name in the path; a long one, or one with a
            // control character, is quoted short like any value, so a path carries no escape.
            const auto& key = parsed.get_ref<const std::string&>();
            const std::string quoted = shortQuote(key);
            levels_.back().key = quoted == "\"" + key + "\"" ? key : quoted;
        }
        break;
    case Event::object_end:
    case Event::array_end:
        if (!levels_.empty()) levels_.pop_back();
        elementDone();
        break;
    case Event::value:
        elementDone();
        break;
    }
    return true;
}

void JsonPath::elementDone() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
}

std::string JsonPath::where() const {
    std::string path;
    for (const Level& level : levels_) {
        // Appended piece by piece: gcc 12 warns wrongly (-Wrestrict) about "[" + to_string().
        if (level.array) {
            path += '[';
            path += std::to_string(level.index);
            path += ']';
        } else if (!level.key.empty()) {
            if (!path.empty()) path += '.';
            path += level.key;
        }
    }
    if (path.empty()) return "document";
    // A document nested a thousand deep has a path as long; its innermost part says where.
    if (path.size() > kMaxPathLength) path = "..." + path.substr(path.size() - (kMaxPathLength - 3));
    return path;
}

}  // namespace telvora::config
