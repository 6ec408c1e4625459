/*
 * Turns an application's help request into a shown topic. Each request reads the named file afresh
 * and checks the command and the context. The document then goes to one help window, which is made
 * on first use and kept after that. Problems go to the message function, or to a plain-text
 * warning box.
 */
#include "help/qt/help_viewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdint>
#include <memory>

#include "help/core/help_file.h"
#include "help/qt/help_window.h"

namespace telvora::help {

HelpViewer::HelpViewer(QWidget* owner, MessageFunction showMessage)
    : owner_(owner), showMessage_(std::move(showMessage)) {
    if (!showMessage_) {
        // The lambda reads owner_ each time a message is shown, so after setOwner the boxes appear
        // over the new owner.
        showMessage_ = [this](const QString& text) {
            QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                            owner_);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        };
    }
}

void HelpViewer::setOwner(QWidget* owner) {
    if (owner == owner_) return;
    owner_ = owner;
    if (!window_) return;
    const bool shown = window_->isVisible();
    // setParent hides a widget, so a window that was shown is shown again; passing its own flags
    // keeps it a top-level window.
    window_->setParent(owner, window_->windowFlags());
    if (shown) window_->show();
}

// If the owner has already deleted the window, the QPointer reads null and deleting null does
// nothing.
HelpViewer::~HelpViewer() { delete window_.data(); }

bool HelpViewer::request(const std::string& fileName, unsigned command, unsigned long data) {
    if (command == kHelpQuit) {
        if (window_) window_->close();
        return true;
    }
    if (command != kHelpContents && command != kHelpContext) return false;

    const std::string executableFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    OpenedHelpFile opened = openHelpFile(fileName, helpSearchFolders(executableFolder));
    if (!opened.document) {
        showMessage_(QString::fromStdString(opened.problem));
        return false;
    }
    const QString filePath = QFile::decodeName(QByteArray::fromStdString(opened.path.string()));

    ContextNumber target = kContentsContext;
    if (command == kHelpContext) {
        // Checked before narrowing, so a large number is never taken for a small one.
        if (data == 0 || data > UINT32_MAX || !opened.document->findContext(static_cast<ContextNumber>(data))) {
            showMessage_(QStringLiteral("The help file \"%1\" has no topic for context %2.").arg(filePath).arg(data));
            return false;
        }
        target = static_cast<ContextNumber>(data);
    }

    // A window its owner has deleted leaves window_ null, so a new one is made here.
    if (!window_) window_ = new HelpWindow(owner_);
    window_->setDocument(std::make_shared<const Document>(std::move(*opened.document)), filePath);
    window_->showTopic(target);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace telvora::help
