#pragma once
// The transmitter records as CSV, for a spreadsheet: a header "id,disabled,rate,capcode,text"
// and one row per record the configuration holds, in ID order; RFC 4180 quoting, CRLF line
// ends, texts in UTF-8 (each byte as the character of the same code). The system settings
// are not in the CSV.

#include <string>
#include <string_view>

#include "config/config_error.h"
#include "config/site_config.h"

namespace telvora::cli {

inline constexpr std::string_view kCsvHeader = "id,disabled,rate,capcode,text";

std::string exportCsv(const config::SiteConfig& config);

// The records of csv put into base (whose records are replaced, its system settings kept).
// Throws ConfigError naming every bad row by its line number ("line 4: rate: must be ...");
// rows may end in CRLF or LF, and a blank last line is allowed. disabled is 0/1 or
// true/false; it must agree with the rate, as in the file format.
config::SiteConfig importCsv(std::string_view csv, config::SiteConfig base = {});

}  // namespace telvora::cli
