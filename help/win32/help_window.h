// The help window: one topic at a time, drawn by the window itself, with links between
// topics, Contents and Back. A top-level window owned by the program's main window (it stays
// above it, and goes with it).
//
// Keys in the topic: Tab and Shift+Tab move between links, Enter follows the marked one,
// Backspace goes back, the arrows, Page Up and Down, Home and End scroll, Escape closes the
// window. A click on a link follows it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "help/core/help_document.h"
#include "help/core/topic_history.h"
#include "help/core/topic_layout.h"
#include "help/win32/topic_fonts.h"

namespace telvora::help {

inline constexpr wchar_t kHelpWindowClass[] = L"TelvoraHelp";
inline constexpr wchar_t kTopicViewClass[] = L"TelvoraHelpTopic";

class HelpWindow {
public:
    explicit HelpWindow(HWND owner);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    HWND handle() const { return frame_; }
    // False once the window has been destroyed (with its owner, say).
    bool alive() const { return frame_ != nullptr; }

    // Shows the topics of document from now on. Given the same file again (read afresh),
    // the topic shown and the Back history stay, less any topic the file no longer has;
    // another file starts afresh at its contents topic.
    void setDocument(std::shared_ptr<const Document> document, const std::wstring& filePath);

    // Shows a link target (kContentsContext for the contents topic); the topic shown before
    // goes onto the Back history. A target the document lacks is ignored.
    void showTopic(ContextNumber target);
    void back();
    ContextNumber currentTopic() const { return history_.current(); }

    // Brings the window up, in front, with the focus in the topic.
    void present();
    void close();

private:
    static LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT frameMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT viewMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void render();
    void arrange();
    void paint(HDC dc, const RECT& area);
    void scrollTo(int offset);
    void updateScrollBar();
    void markLink(int link);
    void followLink(int link);
    int linkAt(int x, int y) const;
    bool key(WPARAM key);

    TopicFonts fonts_;
    HWND frame_ = nullptr;
    HWND contentsButton_ = nullptr;
    HWND backButton_ = nullptr;
    HWND view_ = nullptr;
    std::shared_ptr<const Document> document_;
    std::wstring filePath_;
    TopicHistory history_;
    TopicLayout layout_;
    int scroll_ = 0;
    int marked_ = -1;  // the link Tab has reached, or -1
    int wheel_ = 0;    // wheel movement not scrolled yet, less than a line's worth
};

}  // namespace telvora::help
