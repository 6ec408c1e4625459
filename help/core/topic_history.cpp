/*
 * Keeps the shown help topic and a back stack of the topics shown before it. show() pushes the old
 * topic only when the topic changes, and back() pops one. When a file is reloaded, setDocument
 * either keeps entries that still exist or starts afresh; kContentsContext always counts as
 * present.
 */
#include "help/core/topic_history.h"

namespace telvora::help {

namespace {

bool lacks(const Document& document, ContextNumber target) {
    return target != kContentsContext && document.findContext(target) == nullptr;
}

}  // namespace

void TopicHistory::setDocument(const Document& document, bool sameFile) {
    if (!sameFile) {
        history_.clear();
        current_ = kContentsContext;
        return;
    }
    // Entries for topics the reloaded file no longer has are dropped, so back() never returns to a
    // missing topic.
    std::erase_if(history_, [&](ContextNumber target) { return lacks(document, target); });
    if (lacks(document, current_)) current_ = kContentsContext;
}

bool TopicHistory::show(const Document& document, ContextNumber target) {
    if (lacks(document, target)) return false;
    // Showing the topic already on screen adds no entry, so back() never lands on the same topic
    // twice in a row.
    if (target != current_) history_.push_back(current_);
    current_ = target;
    return true;
}

bool TopicHistory::back() {
    if (history_.empty()) return false;
    current_ = history_.back();
    history_.pop_back();
    return true;
}

}  // namespace telvora::help
