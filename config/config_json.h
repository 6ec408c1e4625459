#pragma once
// The configuration file's JSON (docs/config-format.md): version 1, and the unversioned state
// files older simulators wrote, which read the same but for the version and "disabled" keys.

#include <string>
#include <string_view>

#include "config/config_error.h"
#include "config/site_config.h"

namespace telvora::config {

// Throws ConfigError naming every problem found, each by its place in the document
// ("system_id: must be between 0 and 255", "transmitters[3].text: ..."); a value that cannot
// be parsed at all (not JSON, a number beyond any range) ends the reading at once.
SiteConfig parseSiteConfig(std::string_view json);

// Version 1, two-space indentation, IDs in ascending order, a newline at the end.
std::string formatSiteConfig(const SiteConfig& config);

}  // namespace telvora::config
