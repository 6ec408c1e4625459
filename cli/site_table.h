#pragma once
// Between a configuration file and what the device link works on: the window's table and its
// four system boxes. A send fills them from a file exactly as an installer would type the
// values into the window; a load's table and boxes become a file.

#include <bitset>
#include <string>
#include <vector>

#include "config/site_config.h"
#include "link/send_plan.h"
#include "model/transmitter_table.h"

namespace telvora::cli {

// What the device link works on.
struct LinkImage {
    TransmitterTable table;
    link::SystemBoxTexts boxes;
};

// The table and boxes a send of config starts from: every record with its rate, capcode and
// text, DisabledFlag set for rate 0; the boxes in decimal, a Level box empty for "0000000".
LinkImage linkImageOf(const config::SiteConfig& config);

// What a load gave, as a configuration: the records of the IDs the device sent, and the
// system settings from the boxes. A value the file format cannot hold as it came (a capcode
// that is not seven digits, an empty text, a text with NUL, EOT or CR) is written as the
// window would send it back, and notes says so, naming the ID.
struct LoadedSite {
    config::SiteConfig config;
    std::vector<std::string> notes;
};
LoadedSite siteOfLoad(const TransmitterTable& table, const std::bitset<kTransmitterCount>& sentIds,
                      const link::SystemBoxTexts& boxes, bool systemRecordCame);

// "Transmitter ID 007": how messages name an ID, as the window's do.
std::string transmitterName(int id);

// The window's strict integer conversion (optional sign, decimal digits, 32 bits).
std::optional<std::int32_t> strictInteger(std::string_view text);

}  // namespace telvora::cli
