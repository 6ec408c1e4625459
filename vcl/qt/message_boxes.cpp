#include "vcl/qt/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

void QtMessageBoxes::Show(const std::string& text, const std::string& caption, MsgIcon icon) {
    QMessageBox box(icon == MsgIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, ToQt(caption), ToQt(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Texts come from the user, the device and files as much as from the program: shown as
    // written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vcl::qt
