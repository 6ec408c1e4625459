#include "vcl/qt/edit_widget.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

namespace {

// A user edit may not make the text longer than MaxLength and longer than it was (so a
// longer text set by the program can still be shortened). The program's own texts are
// never checked.
bool TooLongForUser(const TEdit& edit, qsizetype length) {
    const qsizetype limit = edit.MaxLength();
    return limit > 0 && length > limit && length > static_cast<qsizetype>(edit.Text().size());
}

// Refuses typing and pasting past the limit.
class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(const TEdit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return TooLongForUser(edit_, input.size()) ? Invalid : Acceptable;
    }

private:
    const TEdit& edit_;
};

}  // namespace

EditWidget::EditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), BoundWidget(*this, edit), edit_(edit) {
    setValidator(new MaxLengthValidator(edit_, this));
    // Not textEdited: assistive technology changes the text with setText, which the binding
    // itself only calls with signals blocked.
    connect(this, &QLineEdit::textChanged, this, [this] { ReportEdit(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
    ControlChanged();
}

int EditWidget::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int EditWidget::SelLength() const { return hasSelectedText() ? static_cast<int>(selectionLength()) : 0; }

void EditWidget::ReportEdit() {
    std::string text = FromQt(this->text());
    if (text == edit_.Text()) return;
    // Only a text set whole (by assistive technology) gets past the validator.
    if (TooLongForUser(edit_, this->text().size())) {
        ControlChanged();
        return;
    }
    const int start = SelStart();
    const int length = SelLength();
    Dispatch([&] { edit_.UserEdited(std::move(text), start, length); });
}

void EditWidget::ReportSelection() { edit_.UserSelected(SelStart(), SelLength()); }

void EditWidget::ControlChanged() {
    const QSignalBlocker blocker(this);
    ApplyCommon();
    const QString text = ToQt(edit_.Text());
    if (this->text() != text) setText(text);
    if (SelStart() != edit_.SelStart() || SelLength() != edit_.SelLength()) {
        if (edit_.SelLength() > 0) {
            setSelection(edit_.SelStart(), edit_.SelLength());
        } else {
            setCursorPosition(edit_.SelStart());
        }
    }
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && edit_.Buddy() != nullptr) {
        const TArrowKey key = event->key() == Qt::Key_Up ? TArrowKey::Up : TArrowKey::Down;
        Dispatch([&] { edit_.KeyDown(key); });
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || typed.at(0).unicode() > 0xff) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char original = static_cast<char>(typed.at(0).unicode());
    char key = original;
    // A handler that raised, or that swallowed the key, leaves the box as it is.
    if (!Dispatch([&] { edit_.KeyPress(key); }) || key == 0) {
        event->accept();
        return;
    }
    if (key == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), 0, event->modifiers(), QString(QChar::fromLatin1(key)));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

}  // namespace vcl::qt
