// The help window: one topic at a time, links between topics, Back and Contents.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "help/core/help_document.h"
#include "help/core/topic_history.h"

class QPushButton;
class QTextBrowser;
class QUrl;

namespace telvora::help {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window that stays with its owner (and is deleted with it).
    explicit HelpWindow(QWidget* owner);

    // Shows the topics of document from now on. Given the same file again (read afresh),
    // the topic shown and the Back history stay, less any topic the file no longer has;
    // another file starts afresh at its contents topic.
    void setDocument(std::shared_ptr<const Document> document, const QString& filePath);

    // Shows a link target (kContentsContext for the contents topic); the topic shown before
    // goes onto the Back history. A target the document lacks is ignored.
    void showTopic(ContextNumber target);

    ContextNumber currentTopic() const { return history_.current(); }
    // Where the document shown was read from.
    const QString& filePath() const { return filePath_; }

private:
    void back();
    void followLink(const QUrl& url);
    void render();

    QPushButton* contentsButton_;
    QPushButton* backButton_;
    QTextBrowser* view_;
    std::shared_ptr<const Document> document_;
    QString filePath_;
    TopicHistory history_;
};

}  // namespace telvora::help
