#include "config/config_error.h"

namespace telvora::config {
namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n") + problem;
    return text;
}

}  // namespace

ConfigError::ConfigError(std::vector<std::string> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

ConfigError ConfigError::prefixed(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& problem : problems_) lines.push_back(prefix + problem);
    return ConfigError(std::move(lines));
}

}  // namespace telvora::config
