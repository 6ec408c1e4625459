#pragma once
// A one-line edit box. It keeps whatever text it is given or typed (letters in a spin
// control's box included); only MaxLength limits typing.

#include <string>

#include "vcl/control.h"

namespace vcl {

class TUpDown;

enum class TArrowKey { Up, Down };

class TEdit : public TControl {
public:
    using TControl::TControl;

    const std::string& Text() const { return text_; }
    // Setting a different text puts the caret after it and runs OnChange inside the call;
    // setting the text the box already holds does nothing. Text set this way may be longer
    // than MaxLength, which limits typing only.
    void SetText(std::string text);

    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SelectAll();

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    bool CanFocus() const override { return true; }
    // Getting the focus selects the whole text.
    void DoEnter() override { SelectAll(); }

    // User input, as a binding reports it.
    // A typed character, before the box handles it: runs OnKeyPress, which may change or
    // swallow it (Key 0).
    void KeyPress(char& Key);
    // The user changed the text in the box (the toolkit already applied the edit).
    void UserEdited(std::string text, int selStart, int selLength);
    // The caret or selection moved without a text change; nothing fires.
    void UserSelected(int selStart, int selLength);
    // Up and Down step the spin control associated with this box, if any.
    void KeyDown(TArrowKey key);

    // The whole of typing one character, as the model understands it: OnKeyPress first,
    // then, unless swallowed, the character replaces the selection (Backspace, 8, deletes
    // it or the character before the caret). Typing that would make the text longer than
    // MaxLength is refused. Other control characters leave the text as it is.
    void TypeChar(char ch);

    // Set by TUpDown::SetAssociate.
    void SetBuddy(TUpDown* upDown) { buddy_ = upDown; }
    TUpDown* Buddy() const { return buddy_; }

private:
    void ReplaceText(std::string text, int selStart, int selLength);

    std::string text_;
    int maxLength_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    TUpDown* buddy_ = nullptr;
};

}  // namespace vcl
