/*
 * Gathers the link targets of a topic and looks topics up by context number. It reads the
 * Document's byContext_ map, which lists only numbered topics, and its topics_ vector. Context 0
 * is never found as a numbered topic, but as a link target it leads to the contents topic.
 */
#include "help/core/help_document.h"

namespace telvora::help {

// Walks blocks, then lines, then spans in order, so the targets come out in reading order with
// repeats kept; preformatted lines hold no link spans and add nothing.
std::vector<ContextNumber> Topic::links() const {
    std::vector<ContextNumber> targets;
    for (const Block& block : blocks)
        for (const Line& line : block.lines)
            for (const Span& span : line)
                if (span.isLink) targets.push_back(span.target);
    return targets;
}

const Topic* Document::findContext(ContextNumber context) const {
    // Context 0 is answered before the map lookup, so a window's "no help context" never reaches
    // the contents topic through this call.
    if (context == kContentsContext) return nullptr;
    const auto found = byContext_.find(context);
    return found == byContext_.end() ? nullptr : &topics_[found->second];
}

const Topic& Document::linkTarget(ContextNumber target) const {
    if (target == kContentsContext) return contents();
    // at() throws std::out_of_range for an unknown target; a parsed Document checks every link in
    // finish(), so only a target from outside its links can throw here.
    return topics_.at(byContext_.at(target));
}

}  // namespace telvora::help
