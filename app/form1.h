#pragma once
// The main window: its controls, the twelve event handlers the layout binds by name, and
// the data the record editor and the device link share (PortId, LastStatus, LineCode and
// the transmitter table).

#include <cstdint>

#include "link/serial_service.h"
#include "model/transmitter_table.h"
#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/radiogroup.h"
#include "vcl/static_controls.h"
#include "vcl/updown.h"

namespace telvora {

class TForm1 : public vcl::TForm {
public:
    TForm1(vcl::TApplication& application, link::SerialService& serial);

    // Controls, owned by the form.
    vcl::TStatusBar* StatusBar1 = nullptr;
    vcl::TButton* Exitbut = nullptr;
    vcl::TButton* Loadbut = nullptr;
    vcl::TButton* Sendbut = nullptr;
    vcl::TButton* Helpbut = nullptr;
    vcl::TEdit* Comtxt = nullptr;
    vcl::TUpDown* Comupdn = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TEdit* IDtxt = nullptr;
    vcl::TUpDown* IDupdn = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TEdit* Msgtxt = nullptr;
    vcl::TRadioGroup* Rategrp = nullptr;
    vcl::TEdit* Captxt = nullptr;
    vcl::TCheckBox* DisableCk = nullptr;
    vcl::TEdit* SysTxt = nullptr;
    vcl::TUpDown* SysUD = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TEdit* FltTxt = nullptr;
    vcl::TUpDown* FltUD = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TLabel* Label7 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TEdit* Lev1Txt = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TEdit* Lev2Txt = nullptr;
    vcl::TLabel* Label9 = nullptr;

    // Event handlers.
    void ExitbutClick(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);
    void LoadbutClick(vcl::TObject* Sender);
    void SendbutClick(vcl::TObject* Sender);
    void IDtxtChange(vcl::TObject* Sender);
    void RategrpClick(vcl::TObject* Sender);
    void CaptxtChange(vcl::TObject* Sender);
    void MsgtxtChange(vcl::TObject* Sender);
    void CaptxtKeyPress(vcl::TObject* Sender, char& Key);
    void MsgtxtKeyPress(vcl::TObject* Sender, char& Key);
    void HelpbutClick(vcl::TObject* Sender);
    void DisableCkClick(vcl::TObject* Sender);

    // Data of the window, set by FormCreate.
    std::uint32_t PortId = 0;      // first argument of every serial call; always 0
    std::int32_t LastStatus = 0;   // result of the latest serial call
    std::uint16_t LineCode = 0;    // line settings for SerialSetLine; always 7
    TransmitterTable Table;

    // Runs OnCreate, then shows the record that the ID box names (ID 0 at start-up), so the
    // table agrees with the screen from the start.
    void DoCreate() override;

    // The transmitter ID in IDtxt, for indexing the table. Raises EConvertError for a text
    // that is no integer ("'%s' is not a valid integer value") or an integer outside 0..255
    // ("'%s' is not a valid transmitter ID (0 to 255)").
    int ShownTransmitterId() const;

    // Shows record id in the rate group, capcode and text boxes: an unset rate becomes slow,
    // and the text is stored trimmed. Through the controls' handlers this writes back what it
    // shows.
    void ShowRecordControls(int id);

    // After a load: the record that IDtxt names, as the load left it. Unlike showing a
    // record, no defaults come from the ID below (they would copy loaded data into a record
    // the device sent nothing for). The Disable box follows DisabledFlag, which the load now
    // writes. Raises as ShownTransmitterId does.
    void RefreshShownRecordAfterLoad();

private:
    link::SerialService& serial_;
};

}  // namespace telvora
