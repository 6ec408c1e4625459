/*
 * Serves help requests on Windows. Each request reads the file afresh from folders_ and checks the
 * command and the context. The document then goes to one HelpWindow held in a unique_ptr. That
 * window is made on first use and made again once its windows have gone.
 */
#include "help/win32/help_viewer.h"

#include <cstdint>
#include <memory>

#include "help/core/help_file.h"
#include "help/win32/help_window.h"

namespace telvora::help {

std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW fills the whole buffer when the path is cut short, so a length equal
        // to the size means trying again with twice the room: a 300-character path gets 260, then
        // 520. A failed call gives 0, which ends the loop with an empty path.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

HelpViewer::HelpViewer(OwnerFunction owner, MessageFunction showMessage, std::vector<std::filesystem::path> folders)
    : owner_(std::move(owner)), showMessage_(std::move(showMessage)), folders_(std::move(folders)) {
    if (folders_.empty()) folders_ = helpSearchFolders(programFolder());
}

HelpViewer::~HelpViewer() = default;

// Once alive() turns false, this gives null, so the next request makes a fresh window.
HelpWindow* HelpViewer::window() const { return window_ && window_->alive() ? window_.get() : nullptr; }

bool HelpViewer::request(const std::string& fileName, unsigned command, unsigned long data) {
    if (command == kHelpQuit) {
        if (HelpWindow* shown = window()) shown->close();
        return true;
    }
    if (command != kHelpContents && command != kHelpContext) return false;

    OpenedHelpFile opened = openHelpFile(fileName, folders_);
    if (!opened.document) {
        // The problem names paths in UTF-8, as the library's paths give them on Windows.
        showMessage_(wideFromUtf8(opened.problem));
        return false;
    }
    const std::wstring filePath = opened.path.wstring();

    ContextNumber target = kContentsContext;
    if (command == kHelpContext) {
        // Checked before narrowing, so a large number is never taken for a small one.
        if (data == 0 || data > UINT32_MAX || !opened.document->findContext(static_cast<ContextNumber>(data))) {
            showMessage_(L"The help file \"" + filePath + L"\" has no topic for context " + std::to_wstring(data) +
                         L".");
            return false;
        }
        target = static_cast<ContextNumber>(data);
    }

    // owner_ is asked for a handle only at the moment the window is made; with no function given,
    // the window has no owner.
    if (window() == nullptr) window_ = std::make_unique<HelpWindow>(owner_ ? owner_() : nullptr);
    window_->setDocument(std::make_shared<const Document>(std::move(*opened.document)), filePath);
    window_->showTopic(target);
    window_->present();
    return true;
}

}  // namespace telvora::help
