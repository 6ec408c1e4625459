#include "cli/send_checks.h"

#include <cstdio>

#include "cli/site_table.h"
#include "link/send_plan.h"

namespace telvora::cli {
namespace {

const char* const kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                       "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                       "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

std::string controlName(unsigned char byte) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return std::string(byte == 0x7F ? "DEL" : kControlNames[byte]) + " (" + code + ")";
}

}  // namespace

std::vector<std::string> sendProblems(const config::SiteConfig& config) {
    std::vector<std::string> problems;
    for (int id = 0; id < kTransmitterCount; ++id) {
        const auto& entry = config.transmitters[static_cast<std::size_t>(id)];
        if (!entry) continue;
        for (const char c : entry->text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                problems.push_back(transmitterName(id) + ": the text " + config::shortQuote(entry->text) +
                                   " holds the control character " + controlName(byte));
                break;
            }
        }
    }
    const LinkImage image = linkImageOf(config);
    for (std::string& problem : link::findSendProblems(image.table, image.boxes, strictInteger)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace telvora::cli
