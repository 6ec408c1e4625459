/*
 * Forwards the link's status texts, messages and system box writes to TForm1's status bar,
 * ShowMessage and edit boxes; it keeps only a reference, so it must not outlive the form.
 */
#include "app/form1_link_window.h"

#include <string>

#include "app/form1.h"

namespace telvora {

void Form1LinkWindow::setStatusText(std::string_view text) { form_.StatusBar1->SetSimpleText(std::string(text)); }

void Form1LinkWindow::showMessage(std::string_view text) { form_.ShowMessage(std::string(text)); }

void Form1LinkWindow::setSystemBoxText(link::SystemBox box, std::string_view text) {
    vcl::TEdit* target = nullptr;
    switch (box) {
        case link::SystemBox::SysTxt: target = form_.SysTxt; break;
        case link::SystemBox::FltTxt: target = form_.FltTxt; break;
        case link::SystemBox::Lev1Txt: target = form_.Lev1Txt; break;
        case link::SystemBox::Lev2Txt: target = form_.Lev2Txt; break;
    }
    // A SystemBox value outside the four cases leaves target null, and nothing is written.
    if (target != nullptr) target->SetText(std::string(text));
}

}  // namespace telvora
