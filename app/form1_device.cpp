// The two device buttons. The link opens the port, talks to the device and shows every
// status text and message box; the window converts its own boxes and refreshes the record
// on screen after a load.

#include <cstdint>

#include "app/form1.h"
#include "app/form1_link_window.h"
#include "link/load_from_device.h"
#include "link/send_to_device.h"
#include "vcl/strings.h"

namespace telvora {

// A Comtxt that is no integer raises here, before any serial call.
void TForm1::LoadbutClick(vcl::TObject*) {
    const std::int32_t comNumber = vcl::StrToInt(Comtxt->Text());
    Form1LinkWindow window(*this);
    const link::LoadOutcome outcome = link::loadFromDevice({serial_, PortId, LineCode, LastStatus}, comNumber,
                                                           window, Table);
    // A bad ID box raises here, after "Data received from Device ": the loaded data stay.
    if (outcome == link::LoadOutcome::Received) RefreshShownRecordAfterLoad();
}

void TForm1::SendbutClick(vcl::TObject*) {
    const std::int32_t comNumber = vcl::StrToInt(Comtxt->Text());
    Form1LinkWindow window(*this);
    const link::SystemBoxTexts boxes{SysTxt->Text(), FltTxt->Text(), Lev1Txt->Text(), Lev2Txt->Text()};
    // TryStrToInt is StrToInt's own rule without the raise.
    const link::SendResult result = link::sendToDevice({serial_, PortId, LineCode, LastStatus}, comNumber, window,
                                                       Table, boxes, vcl::TryStrToInt);
    // The link hands back the first system box that does not convert; converting it again
    // raises the platform's error for that very text.
    if (result.outcome == link::SendOutcome::ConversionFailed) vcl::StrToInt(result.unconvertibleText);
}

}  // namespace telvora
