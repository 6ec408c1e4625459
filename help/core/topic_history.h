// Which topic a help window shows, and the way back through the topics shown before it:
// the same for every help window, whatever draws it.
#pragma once

#include <vector>

#include "help/core/help_document.h"

namespace telvora::help {

class TopicHistory {
public:
    // A document read afresh. The same file keeps the topic shown and the history, less any
    // topic the document no longer has; another file starts afresh at its contents topic.
    void setDocument(const Document& document, bool sameFile);

    // Shows a link target (kContentsContext for the contents topic); the topic shown before
    // goes onto the history. False, and nothing changes, for a target the document lacks.
    bool show(const Document& document, ContextNumber target);

    // Back to the topic shown before; false when there is none.
    bool back();

    ContextNumber current() const { return current_; }
    bool canGoBack() const { return !history_.empty(); }

private:
    ContextNumber current_ = kContentsContext;
    std::vector<ContextNumber> history_;
};

}  // namespace telvora::help
