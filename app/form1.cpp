#include "app/form1.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/form1_layout.h"
#include "vcl/application.h"
#include "vcl/exception.h"
#include "vcl/strings.h"

namespace telvora {

namespace {

constexpr char kEnter = 13;

using NotifyHandler = void (TForm1::*)(vcl::TObject*);
using KeyPressHandler = void (TForm1::*)(vcl::TObject*, char&);

constexpr std::array<std::pair<std::string_view, NotifyHandler>, 10> kNotifyHandlers{{
    {"ExitbutClick", &TForm1::ExitbutClick},
    {"FormCreate", &TForm1::FormCreate},
    {"LoadbutClick", &TForm1::LoadbutClick},
    {"SendbutClick", &TForm1::SendbutClick},
    {"IDtxtChange", &TForm1::IDtxtChange},
    {"RategrpClick", &TForm1::RategrpClick},
    {"CaptxtChange", &TForm1::CaptxtChange},
    {"MsgtxtChange", &TForm1::MsgtxtChange},
    {"HelpbutClick", &TForm1::HelpbutClick},
    {"DisableCkClick", &TForm1::DisableCkClick},
}};

constexpr std::array<std::pair<std::string_view, KeyPressHandler>, 2> kKeyPressHandlers{{
    {"CaptxtKeyPress", &TForm1::CaptxtKeyPress},
    {"MsgtxtKeyPress", &TForm1::MsgtxtKeyPress},
}};

// Rate group index <-> rate code: Slow Rate, Medium Rate, Fast Rate.
constexpr std::array<std::int32_t, 3> kRateByIndex{kRateSlow, kRateMedium, kRateFast};

std::optional<int> RateIndex(std::int32_t rateCode) {
    for (std::size_t i = 0; i < kRateByIndex.size(); ++i) {
        if (kRateByIndex[i] == rateCode) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

TForm1::TForm1(vcl::TApplication& application, link::SerialService& serial)
    : vcl::TForm(application, "Form1"), serial_(serial) {
    vcl::HandlerResolver handlers{
        .notify = [this](std::string_view name) -> vcl::TNotifyEvent {
            for (const auto& [handlerName, handler] : kNotifyHandlers) {
                if (handlerName == name) return [this, method = handler](vcl::TObject* sender) { (this->*method)(sender); };
            }
            return {};
        },
        .keyPress = [this](std::string_view name) -> vcl::TKeyPressEvent {
            for (const auto& [handlerName, handler] : kKeyPressHandlers) {
                if (handlerName == name) {
                    return [this, method = handler](vcl::TObject* sender, char& key) { (this->*method)(sender, key); };
                }
            }
            return {};
        },
    };
    vcl::ReadForm(*this, Form1Layout(), handlers);

    auto bind = [this]<class T>(T*& field, std::string_view name) { field = &FindAs<T>(name); };
    bind(StatusBar1, "StatusBar1");
    bind(Exitbut, "Exitbut");
    bind(Loadbut, "Loadbut");
    bind(Sendbut, "Sendbut");
    bind(Helpbut, "Helpbut");
    bind(Comtxt, "Comtxt");
    bind(Comupdn, "Comupdn");
    bind(Label1, "Label1");
    bind(Panel1, "Panel1");
    bind(Label2, "Label2");
    bind(IDtxt, "IDtxt");
    bind(IDupdn, "IDupdn");
    bind(Label3, "Label3");
    bind(Label4, "Label4");
    bind(Msgtxt, "Msgtxt");
    bind(Rategrp, "Rategrp");
    bind(Captxt, "Captxt");
    bind(DisableCk, "DisableCk");
    bind(SysTxt, "SysTxt");
    bind(SysUD, "SysUD");
    bind(Label5, "Label5");
    bind(FltTxt, "FltTxt");
    bind(FltUD, "FltUD");
    bind(Label6, "Label6");
    bind(Label7, "Label7");
    bind(GroupBox1, "GroupBox1");
    bind(Lev1Txt, "Lev1Txt");
    bind(Label8, "Label8");
    bind(Lev2Txt, "Lev2Txt");
    bind(Label9, "Label9");
}

void TForm1::DoCreate() {
    vcl::TForm::DoCreate();
    IDtxtChange(IDtxt);
}

int TForm1::ShownTransmitterId() const {
    const std::string& text = IDtxt->Text();
    const int id = vcl::StrToInt(text);
    if (!isTransmitterId(id)) throw vcl::EConvertError("'" + text + "' is not a valid transmitter ID (0 to 255)");
    return id;
}

void TForm1::FormCreate(vcl::TObject*) {
    PortId = 0;
    LineCode = 7;
    for (int id = 0; id < kTransmitterCount; ++id) {
        Table.RateCode[id] = kRateNotSet;
        Table.DisabledFlag[id] = 0;
    }
    for (int id = 0; id < kTransmitterCount; ++id) {
        Table.Capcode[id].assign("");
        Table.PagerText[id].assign("");
    }
}

// Every control set below runs its own handler inside the setting; those handlers take the
// ID from IDtxt too and store what the control now shows.
void TForm1::IDtxtChange(vcl::TObject*) {
    if (IDtxt->Text().empty()) return;
    const int id = ShownTransmitterId();

    // IDs 0 and 1 take no defaults; from 2 on, an empty capcode and an unset rate come
    // from the ID below, each on its own.
    if (id >= 2) {
        if (Table.Capcode[id].empty()) Table.Capcode[id].assign(Table.Capcode[id - 1].view());
        if (Table.RateCode[id] == kRateNotSet) Table.RateCode[id] = Table.RateCode[id - 1];
    }
    DisableCk->SetChecked(Table.DisabledFlag[id] != 0);
    ShowRecordControls(id);
}

void TForm1::ShowRecordControls(int id) {
    if (Table.RateCode[id] == kRateNotSet) Table.RateCode[id] = kRateSlow;
    // A code the device sent that the group has no button for leaves the selection as is.
    if (auto index = RateIndex(Table.RateCode[id])) Rategrp->SetItemIndex(*index);
    Captxt->SetText(std::string(Table.Capcode[id].view()));
    Msgtxt->SetText(std::string(Table.PagerText[id].view()));
    Msgtxt->SetText(vcl::Trim(Msgtxt->Text()));
}

// Setting the box runs DisableCkClick, which stores the flag the table already holds.
void TForm1::RefreshShownRecordAfterLoad() {
    const int id = ShownTransmitterId();
    DisableCk->SetChecked(Table.DisabledFlag[id] != 0);
    ShowRecordControls(id);
}

void TForm1::RategrpClick(vcl::TObject*) {
    const int id = ShownTransmitterId();
    const int index = Rategrp->ItemIndex();
    if (index >= 0 && index < static_cast<int>(kRateByIndex.size())) Table.RateCode[id] = kRateByIndex[index];
}

void TForm1::CaptxtChange(vcl::TObject*) {
    const int id = ShownTransmitterId();
    Table.Capcode[id].assign(Captxt->Text());
}

void TForm1::MsgtxtChange(vcl::TObject*) {
    const int id = ShownTransmitterId();
    Table.PagerText[id].assign(Msgtxt->Text());
}

void TForm1::DisableCkClick(vcl::TObject*) {
    const int id = ShownTransmitterId();
    Table.DisabledFlag[id] = DisableCk->Checked() ? 1 : 0;
}

// Enter moves on to the text box; the character still reaches the capcode box.
void TForm1::CaptxtKeyPress(vcl::TObject*, char& Key) {
    if (Key == kEnter) Msgtxt->SetFocus();
}

// Enter shows the next record (the spin control stops at 255); the focus stays here.
void TForm1::MsgtxtKeyPress(vcl::TObject*, char& Key) {
    if (Key == kEnter) IDupdn->SetPosition(IDupdn->Position() + 1);
}

void TForm1::HelpbutClick(vcl::TObject*) { Application().HelpCommand(vcl::HELP_CONTENTS, 0); }

// Releases the port whether or not a load or send opened it; the result is not examined.
void TForm1::ExitbutClick(vcl::TObject*) {
    LastStatus = serial_.close(PortId);
    Close();
}

// LoadbutClick and SendbutClick: app/form1_device.cpp.

}  // namespace telvora
