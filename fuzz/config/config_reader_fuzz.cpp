// The configuration reader on arbitrary bytes. It must return a configuration or throw
// ConfigError with readable, bounded messages; anything it accepts must be within the
// format's ranges and come back the same after a write and a read.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config_json.h"

namespace {

using namespace telvora::config;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkAccepted(const SiteConfig& config) {
    check(isCapcode(config.level1) && isCapcode(config.level2));
    for (const auto& entry : config.transmitters) {
        if (!entry) continue;
        check(entry->rate >= 0 && entry->rate <= kMaxRate);
        check(isCapcode(entry->capcode));
        check(!textProblem(entry->text));
    }
    check(parseSiteConfig(formatSiteConfig(config)) == config);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        checkAccepted(parseSiteConfig(text));
    } catch (const ConfigError& error) {
        check(!error.problems().empty());
        // A message quotes values short: never the bulk of the input.
        for (const std::string& problem : error.problems()) check(problem.size() < 400);
    }
    return 0;
}
