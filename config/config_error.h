#pragma once
// Every problem found in a configuration file, one readable line each, so that a user can
// mend them all at once: "transmitters[2].capcode: must be seven digits, got \"42\"".

#include <stdexcept>
#include <string>
#include <vector>

namespace telvora::config {

class ConfigError : public std::runtime_error {
public:
    // A file of thousands of bad values is told by its first problems and a count of the rest.
    static constexpr std::size_t kMaxProblems = 50;

    // Of more than kMaxProblems + 1 problems, keeps the first kMaxProblems and a last line
    // "... and N more problems".
    explicit ConfigError(std::vector<std::string> problems);
    explicit ConfigError(const std::string& problem) : ConfigError(std::vector<std::string>{problem}) {}

    const std::vector<std::string>& problems() const { return problems_; }
    // The same problems, each led by prefix (a file name and ": ").
    ConfigError prefixed(const std::string& prefix) const;

private:
    std::vector<std::string> problems_;
};

}  // namespace telvora::config
