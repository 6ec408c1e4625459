/*
 * Draws help topics itself with Win32. A frame window holds the Contents and Back buttons and a
 * view child that paints a TopicLayout. Both window procedures find this object through
 * GWLP_USERDATA and pass messages to frameMessage or viewMessage. A topic change goes through
 * TopicHistory and then render. Scrolling, the marked link and painting all use that layout, in
 * page coordinates offset by scroll_.
 */
#include "help/win32/help_window.h"

#include <algorithm>

namespace telvora::help {

namespace {

constexpr int kContentsId = 1;
constexpr int kBackId = 2;
constexpr int kButtonBar = 39;  // height of the strip with the two buttons
constexpr int kScrollLine = 20;
// WHEEL_DELTA is 120, so each 40 units of wheel turn make one line of kScrollLine pixels.
constexpr int kWheelPerLine = WHEEL_DELTA / 3;  // the wheel scrolls three lines a notch
constexpr COLORREF kLinkColour = RGB(0, 0, 192);  // underlined dark blue, readable on any window colour

const wchar_t* kArrow = MAKEINTRESOURCEW(32512);  // IDC_ARROW
const wchar_t* kHand = MAKEINTRESOURCEW(32649);   // IDC_HAND

void registerClasses(WNDPROC frame, WNDPROC view) {
    // The window classes are registered once per process, by the first HelpWindow made.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = frame;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.hCursor = LoadCursorW(nullptr, kArrow);
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = kHelpWindowClass;
    RegisterClassExW(&frameClass);

    WNDCLASSEXW viewClass{};
    viewClass.cbSize = sizeof viewClass;
    // The view is redrawn whole when its size changes, since the text is wrapped anew.
    viewClass.style = CS_HREDRAW | CS_VREDRAW;
    viewClass.lpfnWndProc = view;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.lpszClassName = kTopicViewClass;
    RegisterClassExW(&viewClass);
    registered = true;
}

HelpWindow* owningWindow(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // CreateWindowExW passes this object as lpCreateParams, and WM_NCCREATE stores it with the
        // window so that later messages find it. Messages before WM_NCCREATE read null.
        auto* self = static_cast<HelpWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int clientHeight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.bottom;
}

}  // namespace

HelpWindow::HelpWindow(HWND owner) {
    registerClasses(&HelpWindow::frameProc, &HelpWindow::viewProc);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // this goes along as the creation parameter, so owningWindow ties the frame's handle to this
    // object; the view below does the same.
    frame_ = CreateWindowExW(0, kHelpWindowClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 560, 480,
                             owner, nullptr, instance, this);
    auto* uiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const auto button = [&](const wchar_t* caption, int id, int left) {
        // The id travels in the menu slot, as child controls take it, and comes back as the LOWORD
        // of WM_COMMAND.
        HWND made = CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, left, 8, 75, 23,
                                    frame_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), FALSE);
        return made;
    };
    contentsButton_ = button(L"Contents", kContentsId, 8);
    backButton_ = button(L"Back", kBackId, 89);
    view_ = CreateWindowExW(WS_EX_CLIENTEDGE, kTopicViewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0,
                            kButtonBar, 100, 100, frame_, nullptr, instance, this);
    EnableWindow(backButton_, FALSE);
    arrange();
}

HelpWindow::~HelpWindow() {
    if (frame_ != nullptr) {
        // Clearing the stored pointers first sends every message during destruction to
        // DefWindowProcW instead of to this object.
        SetWindowLongPtrW(frame_, GWLP_USERDATA, 0);
        SetWindowLongPtrW(view_, GWLP_USERDATA, 0);
        DestroyWindow(frame_);
    }
}

void HelpWindow::setDocument(std::shared_ptr<const Document> document, const std::wstring& filePath) {
    // The path is compared before filePath_ changes, so the history knows whether the same file
    // was read again.
    history_.setDocument(*document, filePath == filePath_);
    document_ = std::move(document);
    filePath_ = filePath;
    SetWindowTextW(frame_, wideFromUtf8(document_->contents().title).c_str());
    render();
}

void HelpWindow::showTopic(ContextNumber target) {
    if (document_ && history_.show(*document_, target)) render();
}

void HelpWindow::back() {
    if (history_.back()) render();
}

void HelpWindow::present() {
    if (frame_ == nullptr) return;
    // A minimised window is restored, not just shown. Focus goes to the view so the keys work at
    // once.
    ShowWindow(frame_, IsIconic(frame_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(frame_);
    SetFocus(view_);
}

void HelpWindow::close() {
    // Closing only hides the window, so the document, the history and the scroll place stay for
    // the next request.
    if (frame_ != nullptr) ShowWindow(frame_, SW_HIDE);
}

// A new topic: laid out afresh at the view's width, shown from its top, no link marked.
void HelpWindow::render() {
    if (!document_ || view_ == nullptr) return;
    const Topic& topic = document_->linkTarget(history_.current());
    RECT client;
    GetClientRect(view_, &client);
    layout_ = layoutTopic(topic, client.right, fonts_);
    scroll_ = 0;
    marked_ = -1;
    // The view's text names the topic, for assistive technology and programs outside.
    SetWindowTextW(view_, wideFromUtf8(topic.title).c_str());
    EnableWindow(backButton_, history_.canGoBack() ? TRUE : FALSE);
    updateScrollBar();
    InvalidateRect(view_, nullptr, TRUE);
}

void HelpWindow::arrange() {
    RECT client;
    GetClientRect(frame_, &client);
    // The view takes everything below the button strip. A frame shorter than the strip gives it
    // zero height rather than a negative one.
    MoveWindow(view_, 0, kButtonBar, client.right, std::max(0L, client.bottom - kButtonBar), TRUE);
}

void HelpWindow::updateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // With a page 1000 pixels high in a view 400 high, the range is 0 to 999 and the page is 400.
    // The thumb therefore reaches 600, the same limit scrollTo keeps.
    info.nMax = std::max(0, layout_.height - 1);
    info.nPage = static_cast<UINT>(clientHeight(view_));
    info.nPos = scroll_;
    SetScrollInfo(view_, SB_VERT, &info, TRUE);
}

void HelpWindow::scrollTo(int offset) {
    // The last offset puts the page's end at the view's bottom. A page shorter than the view gives
    // 0, so it does not scroll.
    const int most = std::max(0, layout_.height - clientHeight(view_));
    const int clamped = std::clamp(offset, 0, most);
    if (clamped == scroll_) return;
    scroll_ = clamped;
    updateScrollBar();
    InvalidateRect(view_, nullptr, TRUE);
}

void HelpWindow::markLink(int link) {
    marked_ = link;
    const PlacedLink& marked = layout_.links[static_cast<std::size_t>(link)];
    const PlacedText& first = layout_.pieces[static_cast<std::size_t>(marked.pieces.front())];
    // A link outside the view is brought in with one line of room above it, clamped by scrollTo.
    if (first.y < scroll_ || first.y + first.height > scroll_ + clientHeight(view_)) scrollTo(first.y - kScrollLine);
    InvalidateRect(view_, nullptr, TRUE);
}

void HelpWindow::followLink(int link) {
    if (link < 0 || link >= static_cast<int>(layout_.links.size())) return;
    showTopic(layout_.links[static_cast<std::size_t>(link)].target);
}

int HelpWindow::linkAt(int x, int y) const {
    for (const PlacedText& piece : layout_.pieces) {
        // x and y are page coordinates, so callers add scroll_ to a point in the view. The first
        // link piece that contains the point wins.
        const bool inside = x >= piece.x && x < piece.x + piece.width && y >= piece.y && y < piece.y + piece.height;
        if (piece.link >= 0 && inside) return piece.link;
    }
    return -1;
}

void HelpWindow::paint(HDC dc, const RECT& area) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, fonts_.font(TextStyle::Body));
    for (const PlacedText& piece : layout_.pieces) {
        const int top = piece.y - scroll_;
        if (top + piece.height < area.top || top > area.bottom) continue;
        SelectObject(dc, fonts_.font(piece.style));
        SetTextColor(dc, piece.style == TextStyle::Link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
        const std::wstring text = wideFromUtf8(piece.text);
        TextOutW(dc, piece.x, top, text.c_str(), static_cast<int>(text.size()));
    }
    // Focus rectangles mark each piece of the marked link, one pixel wider on each side, and only
    // while the view has the focus.
    if (marked_ >= 0 && GetFocus() == view_) {
        for (int index : layout_.links[static_cast<std::size_t>(marked_)].pieces) {
            const PlacedText& piece = layout_.pieces[static_cast<std::size_t>(index)];
            const RECT box{piece.x - 1, piece.y - scroll_, piece.x + piece.width + 1, piece.y - scroll_ + piece.height};
            DrawFocusRect(dc, &box);
        }
    }
    SelectObject(dc, old);
}

bool HelpWindow::key(WPARAM key) {
    const int links = static_cast<int>(layout_.links.size());
    // A page keeps one line of the last screen: in a view 400 high it is 380, and it is never less
    // than one line.
    const int page = std::max(kScrollLine, clientHeight(view_) - kScrollLine);
    switch (key) {
        case VK_TAB:
            if (links > 0) {
                // A negative key state means Shift is down. With no mark, Tab marks the first link
                // and Shift+Tab the last. After that the mark wraps, so with 3 links Shift+Tab
                // from link 0 gives (0 + 2) % 3 = 2.
                const bool forward = GetKeyState(VK_SHIFT) >= 0;
                if (marked_ < 0) {
                    markLink(forward ? 0 : links - 1);
                } else {
                    markLink((marked_ + (forward ? 1 : links - 1)) % links);
                }
            }
            return true;
        // With no link marked, marked_ is -1 and followLink does nothing.
        case VK_RETURN: followLink(marked_); return true;
        case VK_BACK: back(); return true;
        case VK_ESCAPE: close(); return true;
        case VK_UP: scrollTo(scroll_ - kScrollLine); return true;
        case VK_DOWN: scrollTo(scroll_ + kScrollLine); return true;
        case VK_PRIOR: scrollTo(scroll_ - page); return true;
        case VK_NEXT: scrollTo(scroll_ + page); return true;
        case VK_HOME: scrollTo(0); return true;
        case VK_END: scrollTo(layout_.height); return true;
        default: return false;
    }
}

LRESULT HelpWindow::frameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: arrange(); return 0;
        // Focus given to the frame passes on to the view, which handles the keys.
        case WM_SETFOCUS: SetFocus(view_); return 0;
        case WM_CLOSE: close(); return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kContentsId) showTopic(kContentsContext);
            if (LOWORD(wParam) == kBackId) back();
            // After a button click the focus goes back to the view so the keys keep working.
            SetFocus(view_);
            return 0;
        default: return DefWindowProcW(frame_, message, wParam, lParam);
    }
}

LRESULT HelpWindow::viewMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(view_, &ps);
            paint(dc, ps.rcPaint);
            EndPaint(view_, &ps);
            return 0;
        }
        // Returning nonzero leaves the erase undone; paint fills the area itself.
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
        case WM_SIZE: {
            // The same topic at the new width, from as near the same place as it can.
            if (document_) layout_ = layoutTopic(document_->linkTarget(history_.current()), LOWORD(lParam), fonts_);
            // The offset is clamped to the new page height, so a page that grew shorter leaves no
            // empty space below its end.
            scroll_ = std::clamp(scroll_, 0, std::max(0, layout_.height - clientHeight(view_)));
            updateScrollBar();
            InvalidateRect(view_, nullptr, TRUE);
            return 0;
        }
        case WM_VSCROLL: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(view_, SB_VERT, &info);
            switch (LOWORD(wParam)) {
                case SB_LINEUP: scrollTo(scroll_ - kScrollLine); break;
                case SB_LINEDOWN: scrollTo(scroll_ + kScrollLine); break;
                case SB_PAGEUP: scrollTo(scroll_ - static_cast<int>(info.nPage)); break;
                case SB_PAGEDOWN: scrollTo(scroll_ + static_cast<int>(info.nPage)); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: scrollTo(info.nTrackPos); break;
                case SB_TOP: scrollTo(0); break;
                case SB_BOTTOM: scrollTo(layout_.height); break;
                default: break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // Three lines a notch. Smooth wheels and touchpads send parts of a notch: they add
            // up, so that they scroll too, a line for each third of a notch.
            const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
            if ((wheel_ < 0) != (delta < 0)) wheel_ = 0;  // turned back: the old part is dropped
            wheel_ += delta;
            // Division truncates toward zero, so the remainder keeps its sign. Two 30-unit parts
            // make 60, which is one line with 20 kept for next time, and a full notch of 120 gives
            // 3 lines, or 60 pixels.
            const int lines = wheel_ / kWheelPerLine;
            wheel_ -= lines * kWheelPerLine;
            // A positive delta scrolls up, so it lowers the offset.
            scrollTo(scroll_ - lines * kScrollLine);
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(view_);
            // The coordinates are cast to short so that negative values stay negative, and adding
            // the offset turns them into page coordinates.
            followLink(linkAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) + scroll_));
            return 0;
        case WM_SETCURSOR:
            // Only over the client area; elsewhere the default handler sets the cursor for the
            // border and the scroll bar.
            if (LOWORD(lParam) == HTCLIENT) {
                POINT at;
                GetCursorPos(&at);
                ScreenToClient(view_, &at);
                SetCursor(LoadCursorW(nullptr, linkAt(at.x, at.y + scroll_) >= 0 ? kHand : kArrow));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (key(wParam)) return 0;
            break;
        case WM_CHAR: return 0;  // keys act in WM_KEYDOWN; characters would only beep
        // The view asks for every key, so Tab, Enter and Escape reach key even where a dialog
        // manager would take them.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_SETFOCUS:
        // The focus rectangles are drawn only while the view has the focus, so either change
        // repaints.
        case WM_KILLFOCUS: InvalidateRect(view_, nullptr, TRUE); return 0;
        default: break;
    }
    return DefWindowProcW(view_, message, wParam, lParam);
}

// Nothing the help window does may throw through the system's window procedure dispatch.
LRESULT CALLBACK HelpWindow::frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpWindow* self = owningWindow(window, message, lParam);
    // Messages sent during creation arrive before CreateWindowExW has put the handle into frame_.
    // Those messages, and any that come after the destructor has cleared the pointer, go to
    // DefWindowProcW.
    if (self == nullptr || self->frame_ != window) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The windows are gone, for instance along with their owner, so the handles are cleared
        // and nothing uses them again.
        self->frame_ = nullptr;
        self->view_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->frameMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT CALLBACK HelpWindow::viewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpWindow* self = owningWindow(window, message, lParam);
    // As with the frame, messages reach viewMessage only once view_ holds this handle.
    if (self == nullptr || self->view_ != window) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->viewMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace telvora::help
