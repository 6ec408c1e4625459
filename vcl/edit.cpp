/*
 * Applies text changes to the edit box, whether they are set in code or typed. Each path ends in
 * ReplaceText, which stores the text and selection, refreshes the view, tells the associated spin
 * control and then runs OnChange. TypeChar builds the edited text itself from the clamped
 * selection before handing it on.
 */
#include "vcl/edit.h"

#include <algorithm>

#include "vcl/updown.h"

namespace vcl {

namespace {
constexpr char kBackspace = 8;
}

void TEdit::SetText(std::string text) {
    const int end = static_cast<int>(text.size());
    ReplaceText(std::move(text), end, 0);
}

void TEdit::ReplaceText(std::string text, int selStart, int selLength) {
    if (text == text_) return;
    text_ = std::move(text);
    selStart_ = selStart;
    selLength_ = selLength;
    // The views show the new text before the handler runs, so an exception in the handler
    // leaves the screen in step with the model.
    Changed();
    if (buddy_ != nullptr) buddy_->AssociateChanged();
    if (OnChange) OnChange(this);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = std::max(0, maxLength);
    Changed();
}

void TEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(text_.size());
    Changed();
}

void TEdit::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TEdit::UserEdited(std::string text, int selStart, int selLength) {
    // Stored here as well because ReplaceText returns early when the text is unchanged, and the
    // new selection must still be kept.
    selStart_ = selStart;
    selLength_ = selLength;
    ReplaceText(std::move(text), selStart, selLength);
}

void TEdit::UserSelected(int selStart, int selLength) {
    selStart_ = selStart;
    selLength_ = selLength;
}

void TEdit::KeyDown(TArrowKey key) {
    if (buddy_ != nullptr) buddy_->Step(key == TArrowKey::Up ? 1 : -1);
}

void TEdit::TypeChar(char ch) {
    char key = ch;
    KeyPress(key);
    if (key == 0) return;

    const auto size = static_cast<int>(text_.size());
    // The stored selection can lie outside the text, so it is clamped: text "AB" with selStart 5
    // and selLength 3 gives start 2 and length 0.
    const int start = std::clamp(selStart_, 0, size);
    const int length = std::clamp(selLength_, 0, size - start);
    std::string text = text_;
    int caret = start;
    if (key == kBackspace) {
        if (length > 0) {
            text.erase(start, length);
        } else if (start > 0) {
            text.erase(start - 1, 1);
            caret = start - 1;
        }
    } else if (static_cast<unsigned char>(key) >= 32) {
        text.replace(start, length, 1, key);
        // The length is tested after the replacement, so typing over a selection while at the
        // limit is still accepted.
        if (maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_) return;
        caret = start + 1;
    } else {
        return;
    }
    UserEdited(std::move(text), caret, 0);
}

}  // namespace vcl
