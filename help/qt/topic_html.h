// The HTML a help window shows for one topic.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "help/core/help_document.h"

namespace telvora::help {

// Links come out as "topic:<context>" anchors, the contents topic as "topic:0".
QString topicHtml(const Topic& topic);

// The link target an anchor of topicHtml names, or nothing for any other URL.
std::optional<ContextNumber> linkTargetOf(const QUrl& url);

}  // namespace telvora::help
