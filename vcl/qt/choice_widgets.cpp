/*
 * Push button, check box and radio group widgets that mirror model controls. Each constructor
 * connects a Qt signal to a guarded dispatch into the model, then calls ControlChanged to copy the
 * model's state in. ControlChanged pulls captions and checked states from the model and shrinks
 * caption fonts that overflow. Where setting a Qt state would fire a signal, the signal is blocked
 * so the model's own state is not reported back to it. The radio group owns one item button per
 * item, rebuilds them only when the item texts change, and lays them out by hand whenever it
 * changes or is resized.
 */
#include "vcl/qt/choice_widgets.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

#include "vcl/qt/fonts.h"
#include "vcl/qt/group_frame.h"
#include "vcl/qt/qt_text.h"

namespace vcl::qt {

// The group's font, made smaller for this button when its caption is too wide for it.
void RadioItemWidget::FitCaption() {
    // FitCaptionFont only ever shrinks the current font. Starting again from the group's font lets
    // a caption that now fits grow back to full size.
    setFont(QFont());  // back to the group's
    QStyleOptionButton option;
    initStyleOption(&option);
    // The width allowed is that of the style's contents rectangle.
    FitCaptionFont(*this, text(), style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width());
}

ButtonWidget::ButtonWidget(TButton& button, QWidget* parent)
    : QPushButton(parent), BoundWidget(*this, button), button_(button) {
    // Enter on the focused button clicks it, as Space does.
    setAutoDefault(true);
    // The click reaches the model through the guarded dispatch, so an exception from the handler
    // does not escape the Qt signal.
    connect(this, &QPushButton::clicked, this, [this] { Dispatch([this] { button_.Click(); }); });
    ControlChanged();
}

void ButtonWidget::ControlChanged() {
    ApplyCommon();
    setText(ToQt(button_.Caption()));
    setAccessibleName(ToQt(button_.Caption()));
    QStyleOptionButton option;
    initStyleOption(&option);
    FitCaptionFont(*this, text(), style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width());
}

CheckBoxWidget::CheckBoxWidget(TCheckBox& box, QWidget* parent)
    : QCheckBox(parent), BoundWidget(*this, box), box_(box) {
    // Not clicked: assistive technology toggles the box without clicking it.
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { Dispatch([&] { box_.SetChecked(checked); }); });
    // The constructor calls this to copy the model's state into the new widget.
    ControlChanged();
}

void CheckBoxWidget::ControlChanged() {
    // Without the blocker, setChecked would fire toggled and send the model's own state back to it
    // as SetChecked.
    const QSignalBlocker blocker(this);
    ApplyCommon();
    setText(ToQt(box_.Caption()));
    setChecked(box_.Checked());
    setAccessibleName(ToQt(box_.Caption()));
    QStyleOptionButton option;
    initStyleOption(&option);
    FitCaptionFont(*this, text(), style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width());
}

RadioGroupWidget::RadioGroupWidget(TRadioGroup& group, QWidget* parent)
    : QGroupBox(parent), BoundWidget(*this, group), group_(group) {
    // The group never takes focus itself, and FocusButton stands in for it.
    setFocusPolicy(Qt::NoFocus);
    ControlChanged();
}

void RadioGroupWidget::RebuildButtons() {
    // Deleting a button also breaks its toggled connection.
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    for (std::size_t i = 0; i < group_.Items().size(); ++i) {
        auto* button = new RadioItemWidget(ToQt(group_.Items()[i]), this);
        // Each name is the group's name plus the index, for example "Sizes_2". The buttons carry
        // no control property, so ControlOf reaches the group through the parent.
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        button->setAccessibleName(button->text());
        const int index = static_cast<int>(i);
        // Toggled on, by a click, a key or assistive technology.
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
            // Only the button switched on reports. The button switched off is ignored, so each
            // selection makes one SetItemIndex call.
            if (on) Dispatch([this, index] { group_.SetItemIndex(index); });
        });
        // Children added to a widget that is already visible stay hidden until they are shown.
        button->show();
        buttons_.push_back(button);
    }
}

// Columns of equal width; the rows share the height below the caption line.
void RadioGroupWidget::ArrangeButtons() {
    if (buttons_.empty()) return;
    const int count = static_cast<int>(buttons_.size());
    const int columns = group_.Columns();
    // This rounds up, and buttons fill column by column. For example, 5 items in 2 columns gives 3
    // per column: items 0 to 2 go in the first column and 3 to 4 in the second.
    const int perColumn = (count + columns - 1) / columns;
    const int captionHeight = QFontMetrics(font()).height();
    const int buttonWidth = (width() - 10) / columns;
    const int usable = height() - captionHeight - 5;
    const int buttonHeight = usable / perColumn;
    // The leftover pixels are split above and below the rows. For example, a height of 100 with a
    // caption of 13 gives usable = 82, rows of 27 and topMargin = 14.
    const int topMargin = captionHeight + 1 + (usable % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        buttons_[i]->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                                 buttonWidth, buttonHeight);
        // The caption is fitted after the geometry is set, because the fit depends on the button's
        // new width.
        buttons_[i]->FitCaption();
    }
}

void RadioGroupWidget::ControlChanged() {
    ApplyCommon();
    setTitle(ToQt(group_.Caption()));
    setAccessibleName(title());
    FitCaptionFont(*this, title(), GroupCaptionRoom(*this));
    // The buttons are rebuilt only when the count or a text differs. Otherwise the existing
    // buttons are kept.
    bool itemsChanged = buttons_.size() != group_.Items().size();
    for (std::size_t i = 0; !itemsChanged && i < buttons_.size(); ++i) {
        itemsChanged = buttons_[i]->text() != ToQt(group_.Items()[i]);
    }
    if (itemsChanged) RebuildButtons();
    ArrangeButtons();

    // With no selection every button must be clear, which an exclusive group refuses.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // The blocker keeps the reset from firing toggled and sending a SetItemIndex back to the
        // model.
        const QSignalBlocker blocker(buttons_[i]);
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<int>(i) == group_.ItemIndex());
        buttons_[i]->setAutoExclusive(true);
    }
    const int index = group_.ItemIndex();
    // The description is the selected item's text, or empty when nothing is selected.
    setAccessibleDescription(index >= 0 ? ToQt(group_.Items()[index]) : QString());
}

QWidget* RadioGroupWidget::FocusButton() const {
    if (buttons_.empty()) return nullptr;
    const int index = group_.ItemIndex();
    return index >= 0 ? buttons_[index] : buttons_.front();
}

// PaintGroupFrame draws the group, in place of QGroupBox's own painting.
void RadioGroupWidget::paintEvent(QPaintEvent*) { PaintGroupFrame(*this); }

void RadioGroupWidget::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // The buttons are placed by hand with no Qt layout, so they have to be rearranged after every
    // resize.
    ArrangeButtons();
}

}  // namespace vcl::qt
