#pragma once
// Two configurations compared field by field, as lines a person reads:
//   System ID: 12 -> 13
//   Transmitter ID 007: text "Front door" -> "Back door"
//   Transmitter ID 009: only in B (rate 4, capcode 0000009, text "Nine")

#include <string>
#include <vector>

#include "config/site_config.h"

namespace telvora::cli {

// Empty when a and b are equal. nameA and nameB say "only in <name>".
std::vector<std::string> configDifferences(const config::SiteConfig& a, const config::SiteConfig& b,
                                           const std::string& nameA = "A", const std::string& nameB = "B");

}  // namespace telvora::cli
