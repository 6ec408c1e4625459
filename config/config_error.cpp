#include "config/config_error.h"

namespace telvora::config {
namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n") + problem;
    return text;
}

// More than one line over the limit: a list that is already cut (kMaxProblems and the count
// of the rest) stays as it is when prefixed.
std::vector<std::string> cut(std::vector<std::string> problems) {
    if (problems.size() > ConfigError::kMaxProblems + 1) {
        const std::size_t more = problems.size() - ConfigError::kMaxProblems;
        problems.resize(ConfigError::kMaxProblems);
        problems.push_back("... and " + std::to_string(more) + " more problems");
    }
    return problems;
}

}  // namespace

ConfigError::ConfigError(std::vector<std::string> problems)
    : std::runtime_error(joined(cut(problems))), problems_(cut(std::move(problems))) {}

ConfigError ConfigError::prefixed(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& problem : problems_) lines.push_back(prefix + problem);
    return ConfigError(std::move(lines));
}

}  // namespace telvora::config
