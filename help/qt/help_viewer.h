// What the application calls to show help: a file name, a help command and its data, as
// the window's Help button and F1 ask for them.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "help/core/help_command.h"

class QWidget;

namespace telvora::help {

class HelpWindow;

class HelpViewer {
public:
    using MessageFunction = std::function<void(const QString& text)>;

    // The help window is made on the first successful request, owned by owner (which may be
    // null). Problems go to showMessage; by default a warning box over owner, its text shown
    // as written (a file name or a line of the file is never taken for markup).
    explicit HelpViewer(QWidget* owner, MessageFunction showMessage = {});
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Reads fileName afresh (a bare name is searched for as help/core/help_file.h says) and
    // shows the topic. True when a topic is shown (or, for kHelpQuit, the window closed).
    // A missing, unreadable or malformed file and an unknown context show a message and give
    // false; an unknown command gives false and shows nothing.
    bool request(const std::string& fileName, unsigned command, unsigned long data);

    // The window that owns the help window from now on (an open help window moves to it) and
    // that the default message boxes are shown over.
    void setOwner(QWidget* owner);

    // The help window, once a request has made it; for tests and for closing it.
    HelpWindow* window() const { return window_; }

private:
    QWidget* owner_;
    MessageFunction showMessage_;
    QPointer<HelpWindow> window_;
};

}  // namespace telvora::help
