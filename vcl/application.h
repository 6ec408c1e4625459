#pragma once
// The application object: title, help file, the forms (the first one created is the main
// form), the message loop, help commands and the exception display.
//
// Every piece of user input enters the model through Dispatch, the one place where an
// exception stops: whatever a handler raises, however deeply nested inside other handlers
// through control setters, leaves all of them and is shown here, once.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/form.h"
#include "vcl/seams.h"

namespace vcl {

class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // The seams stay owned by the caller and must outlive the application's use of them.
    // Without message boxes, messages go to the standard error stream; without a help
    // engine help requests do nothing; without a loop Run returns at once.
    void SetMessageBoxes(MessageBoxes* boxes) { boxes_ = boxes; }
    void SetHelpEngine(HelpEngine* help) { help_ = help; }
    void SetMessageLoop(MessageLoop* loop) { loop_ = loop; }

    // Nothing to prepare: the seams are set before start-up; kept so that start-up reads in
    // the platform's order.
    void Initialize() {}

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }

    // Builds a form owned by the application, runs its OnCreate, and makes it the main form
    // when it is the first.
    template <class F, class... Args>
    F& CreateForm(Args&&... args) {
        auto form = std::make_unique<F>(*this, std::forward<Args>(args)...);
        F& created = *form;
        forms_.push_back(std::move(form));
        if (mainForm_ == nullptr) mainForm_ = &created;
        created.DoCreate();
        return created;
    }
    TForm* MainForm() const { return mainForm_; }

    // Focus to the first control of the main form's tab cycle, then the message loop.
    void Run();

    void HelpCommand(int command, int data);
    void HelpContext(int context) { HelpCommand(HELP_CONTEXT, context); }

    // Runs one piece of user input. Returns false when it raised; the exception has then
    // been shown. Nothing ever leaves this function.
    bool Dispatch(const std::function<void()>& input) noexcept;

    // The error box: caption Title, error icon, the message with a full stop appended when
    // its last character's code is above that of '.'.
    void ShowException(const std::exception& error);
    void ShowMessage(const std::string& text);

private:
    void Show(const std::string& text, MsgIcon icon);

    MessageBoxes* boxes_ = nullptr;
    HelpEngine* help_ = nullptr;
    MessageLoop* loop_ = nullptr;
    std::string title_;
    std::string helpFile_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The text the error box shows for a message.
std::string ExceptionDisplayText(const std::string& message);

}  // namespace vcl
