/*
 * Runs the link's send checks over the table and boxes that a send of config would start from.
 */
#include "cli/send_checks.h"

#include "cli/site_table.h"
#include "link/send_plan.h"

namespace telvora::cli {

std::vector<std::string> sendProblems(const config::SiteConfig& config) {
    const LinkImage image = linkImageOf(config);
    return link::findSendProblems(image.table, image.boxes, strictInteger);
}

}  // namespace telvora::cli
