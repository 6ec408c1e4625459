/*
 * Turns a topic into simple HTML, one element for each line of a block, and reads back the targets
 * that its link anchors carry.
 */
#include "help/qt/topic_html.h"

namespace telvora::help {

namespace {

constexpr auto kLinkScheme = "topic";

QString lineHtml(const Line& line) {
    QString html;
    for (const Span& span : line) {
        // Text from the file is escaped, so a '<' in it is shown as written, never taken for
        // markup.
        const QString text = QString::fromStdString(span.text).toHtmlEscaped();
        // A link to context 100 comes out with the address topic:100 around its escaped text.
        if (span.isLink)
            html += QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(QLatin1String(kLinkScheme)).arg(span.target).arg(text);
        else
            html += text;
    }
    return html;
}

QString blockHtml(const Block& block) {
    QString html;
    switch (block.kind) {
    case BlockKind::Paragraph:
        for (const Line& line : block.lines) html += "<p>" + lineHtml(line) + "</p>\n";
        break;
    case BlockKind::Heading:
        for (const Line& line : block.lines) html += "<h3>" + lineHtml(line) + "</h3>\n";
        break;
    case BlockKind::Bullets:
        html += "<ul>\n";
        for (const Line& line : block.lines) html += "<li>" + lineHtml(line) + "</li>\n";
        html += "</ul>\n";
        break;
    case BlockKind::Preformatted: {
        QStringList lines;
        // Preformatted lines keep their links and are joined by line breaks inside one pre
        // element.
        for (const Line& line : block.lines) lines << lineHtml(line);
        html += "<pre>" + lines.join('\n') + "</pre>\n";
        break;
    }
    }
    return html;
}

}  // namespace

QString topicHtml(const Topic& topic) {
    QString html = "<h2>" + QString::fromStdString(topic.title).toHtmlEscaped() + "</h2>\n";
    for (const Block& block : topic.blocks) html += blockHtml(block);
    return html;
}

std::optional<ContextNumber> linkTargetOf(const QUrl& url) {
    if (url.scheme() != QLatin1String(kLinkScheme)) return std::nullopt;
    bool ok = false;
    // For topic:100 the path is 100. A path that is not an unsigned number, such as abc or -1,
    // gives nothing. A number the document lacks is still returned, and the history refuses it.
    const uint target = url.path().toUInt(&ok);
    if (!ok) return std::nullopt;
    return target;
}

}  // namespace telvora::help
