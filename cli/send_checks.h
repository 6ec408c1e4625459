#pragma once
// What a send refuses before the port is opened. The file format already keeps every value
// within its field (texts of 1 to 25 characters among them); on top of that a send refuses
// what the window's pre-flight check refuses, texts with control characters included: the
// same code, over the table and boxes a file fills.

#include <string>
#include <vector>

#include "config/site_config.h"

namespace telvora::cli {

// One line per problem, naming the ID or setting; empty when the file may be sent.
std::vector<std::string> sendProblems(const config::SiteConfig& config);

}  // namespace telvora::cli
