/*
 * Shows a help document's topics in a QTextBrowser, with TopicHistory deciding which topic is
 * current. The Contents button, the Back button and clicked links all go through showTopic or
 * back. Each change the history accepts renders the topic again and updates the Back button.
 */
#include "help/qt/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "help/qt/topic_html.h"

namespace telvora::help {

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      contentsButton_(new QPushButton(tr("Contents"), this)),
      backButton_(new QPushButton(tr("Back"), this)),
      view_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    contentsButton_->setObjectName(QStringLiteral("contentsButton"));
    backButton_->setObjectName(QStringLiteral("backButton"));
    view_->setObjectName(QStringLiteral("topicView"));
    // Links name topics of our own document, never files or web pages.
    view_->setOpenLinks(false);
    view_->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_);
    resize(560, 480);

    connect(contentsButton_, &QPushButton::clicked, this, [this] { showTopic(kContentsContext); });
    connect(backButton_, &QPushButton::clicked, this, &HelpWindow::back);
    connect(view_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    backButton_->setEnabled(false);
}

void HelpWindow::setDocument(std::shared_ptr<const Document> document, const QString& filePath) {
    // The paths are compared before filePath_ is replaced, so the history learns whether the same
    // file was read again.
    history_.setDocument(*document, filePath == filePath_);
    document_ = std::move(document);
    filePath_ = filePath;
    setWindowTitle(QString::fromStdString(document_->contents().title));
    render();
}

void HelpWindow::showTopic(ContextNumber target) {
    if (document_ && history_.show(*document_, target)) render();
}

void HelpWindow::back() {
    if (history_.back()) render();
}

void HelpWindow::followLink(const QUrl& url) {
    if (const auto target = linkTargetOf(url)) showTopic(*target);
}

void HelpWindow::render() {
    // The whole topic is rebuilt as HTML on each change. Back is enabled only while the history
    // has a topic to go back to.
    view_->setHtml(topicHtml(document_->linkTarget(history_.current())));
    backButton_->setEnabled(history_.canGoBack());
}

}  // namespace telvora::help
