/*
 * Describes TForm1's window as constant data: shared fonts, the rate group's items, every control
 * in creation order and the form around them, handed out by Form1Layout. TForm1's constructor
 * passes it to vcl::ReadForm with resolvers that turn the onClick, onChange, onKeyPress and
 * onCreate names into member functions; a name not in their tables resolves to an empty handler.
 * Parents, focus controls and up-down partners are named by string, and the constructor then binds
 * each field by the same name, so renaming a control means changing every one of those strings.
 * Tab order counts within each parent: Panel1 and GroupBox1 restart at 0.
 */
#include "app/form1_layout.h"

#include <array>
#include <string_view>

namespace telvora {

namespace {

using vcl::ControlDesc;
using vcl::ControlKind;
using vcl::TFont;

// All sizes are pixels at 96 dpi; font heights are negative as the platform gives them.
const TFont kFormFont{.Name = "MS Sans Serif", .Height = -11};            // 8 pt
// A negative height is the character height in pixels, the point size times 96 / 72: 8 pt gives
// 10.7, rounded to 11; 10 pt gives 13.3, so 13; 14 pt gives 18.7, so 19. All fonts share one face
// and differ only in height and weight.
const TFont kFont10{.Name = "MS Sans Serif", .Height = -13};              // 10 pt
// Bold 10 pt, used only by the two escalation capcode boxes Lev1Txt and Lev2Txt.
const TFont kFont10Bold{.Name = "MS Sans Serif", .Height = -13, .Bold = true};
// 14 pt, for the record editor's three labels and its ID, capcode and text boxes inside Panel1.
const TFont kFont14{.Name = "MS Sans Serif", .Height = -19};              // 14 pt
// Bold 8 pt, for the rate group, the Disable box, the escalation group box and its two labels.
const TFont kFont8Bold{.Name = "MS Sans Serif", .Height = -11, .Bold = true};
const TFont kStatusFont{.Name = ""};  // the system's status bar font

// The button order must match kRateByIndex in form1.cpp (slow, medium, fast): RategrpClick stores
// kRateByIndex[ItemIndex] and ShowRecordControls selects by the same index, so reordering only
// these texts would label one rate with another's name. Rategrp starts at item 0, Slow Rate, which
// is also the rate an unset record is shown with.
constexpr std::array<std::string_view, 3> kRateItems{"Slow Rate", "Medium Rate", "Fast Rate"};

// In creation order. Each label names the box beside it (FocusControl), which is how
// assistive technology learns what the box is for.
const std::array kControls{
    ControlDesc{.name = "Label1", .kind = ControlKind::Label, .text = "Com Port",
                .focusControl = "Comtxt", .bounds = {8, 16, 55, 16}, .font = kFont10},
    ControlDesc{.name = "Label5", .kind = ControlKind::Label, .text = "System ID",
                .focusControl = "SysTxt", .bounds = {8, 48, 61, 16}, .font = kFont10},
    ControlDesc{.name = "Label6", .kind = ControlKind::Label, .text = "Fault in  Hrs",
                .focusControl = "FltTxt", .bounds = {8, 80, 69, 16}, .font = kFont10},
    ControlDesc{.name = "Label7", .kind = ControlKind::Label, .text = "Set to 0 to disable",
                .bounds = {16, 104, 85, 13}, .font = kFormFont},
    ControlDesc{.name = "StatusBar1", .kind = ControlKind::StatusBar, .bounds = {0, 352, 536, 19},
                .font = kStatusFont, .align = vcl::TAlign::alBottom, .simplePanel = true},
    ControlDesc{.name = "Exitbut", .kind = ControlKind::Button, .text = "Exit", .bounds = {432, 304, 89, 25},
                .font = kFormFont, .tabOrder = 5, .onClick = "ExitbutClick"},
    ControlDesc{.name = "Loadbut", .kind = ControlKind::Button, .text = "Load Data", .bounds = {16, 232, 89, 25},
                .font = kFormFont, .tabOrder = 3, .helpContext = 100, .onClick = "LoadbutClick"},
    ControlDesc{.name = "Sendbut", .kind = ControlKind::Button, .text = "Send To Device",
                .bounds = {16, 280, 89, 25}, .font = kFormFont, .tabOrder = 4, .helpContext = 200,
                .onClick = "SendbutClick"},
    ControlDesc{.name = "Helpbut", .kind = ControlKind::Button, .text = "Help", .bounds = {16, 160, 89, 25},
                .font = kFormFont, .tabOrder = 2, .onClick = "HelpbutClick"},
    ControlDesc{.name = "Comtxt", .kind = ControlKind::Edit, .text = "1", .bounds = {72, 8, 17, 21},
                .font = kFormFont, .tabOrder = 1, .maxLength = 1},
    ControlDesc{.name = "Comupdn", .kind = ControlKind::UpDown, .bounds = {89, 8, 15, 21}, .font = kFormFont,
                .tabOrder = 6, .associate = "Comtxt", .min = 1, .max = 4, .position = 1},
    ControlDesc{.name = "Panel1", .kind = ControlKind::Panel, .bounds = {136, 16, 385, 265}, .font = kFormFont,
                .tabOrder = 7, .borderStyle = vcl::TBorderStyle::bsSingle},
    ControlDesc{.name = "Label2", .kind = ControlKind::Label, .parent = "Panel1", .text = "Transmitter ID",
                .focusControl = "IDtxt", .bounds = {94, 48, 115, 24}, .font = kFont14},
    ControlDesc{.name = "Label3", .kind = ControlKind::Label, .parent = "Panel1", .text = "Pager Capcode",
                .focusControl = "Captxt", .bounds = {72, 96, 132, 24}, .font = kFont14},
    ControlDesc{.name = "Label4", .kind = ControlKind::Label, .parent = "Panel1", .text = "Text for Pager / Display",
                .focusControl = "Msgtxt", .bounds = {16, 144, 193, 24}, .font = kFont14},
    ControlDesc{.name = "IDtxt", .kind = ControlKind::Edit, .parent = "Panel1", .text = "0",
                .bounds = {216, 40, 41, 32}, .font = kFont14, .tabOrder = 0, .helpContext = 300, .maxLength = 3,
                .onChange = "IDtxtChange"},
    ControlDesc{.name = "IDupdn", .kind = ControlKind::UpDown, .parent = "Panel1", .bounds = {257, 40, 15, 32},
                .font = kFormFont, .tabOrder = 1, .helpContext = 300, .associate = "IDtxt", .min = 0, .max = 255,
                .position = 0},
    ControlDesc{.name = "Msgtxt", .kind = ControlKind::Edit, .parent = "Panel1", .bounds = {216, 136, 161, 32},
                .font = kFont14, .tabOrder = 3, .helpContext = 500, .maxLength = 25, .onChange = "MsgtxtChange",
                .onKeyPress = "MsgtxtKeyPress"},
    ControlDesc{.name = "Rategrp", .kind = ControlKind::RadioGroup, .parent = "Panel1",
                .text = " Pulsing rate for the audio alert for this ID", .bounds = {16, 192, 345, 49},
                .font = kFont8Bold, .tabOrder = 4, .helpContext = 600, .items = kRateItems, .columns = 3,
                .itemIndex = 0, .onClick = "RategrpClick"},
    ControlDesc{.name = "Captxt", .kind = ControlKind::Edit, .parent = "Panel1", .bounds = {216, 88, 89, 32},
                .font = kFont14, .tabOrder = 2, .helpContext = 400, .maxLength = 7, .onChange = "CaptxtChange",
                .onKeyPress = "CaptxtKeyPress"},
    ControlDesc{.name = "DisableCk", .kind = ControlKind::CheckBox, .parent = "Panel1", .text = "Disable this ID",
                .bounds = {16, 16, 113, 17}, .font = kFont8Bold, .tabOrder = 5, .checked = false,
                .onClick = "DisableCkClick"},
    ControlDesc{.name = "SysTxt", .kind = ControlKind::Edit, .text = "0", .bounds = {80, 40, 33, 21},
                .font = kFormFont, .tabOrder = 8, .maxLength = 0},
    ControlDesc{.name = "SysUD", .kind = ControlKind::UpDown, .bounds = {113, 40, 15, 21}, .font = kFormFont,
                .tabOrder = 9, .associate = "SysTxt", .min = 0, .max = 255, .position = 0},
    ControlDesc{.name = "FltTxt", .kind = ControlKind::Edit, .text = "0", .bounds = {80, 80, 33, 21},
                .font = kFormFont, .tabOrder = 10, .helpContext = 750, .maxLength = 0},
    ControlDesc{.name = "FltUD", .kind = ControlKind::UpDown, .bounds = {113, 80, 15, 21}, .font = kFormFont,
                .tabOrder = 11, .helpContext = 750, .associate = "FltTxt", .min = 0, .max = 30, .position = 0},
    ControlDesc{.name = "GroupBox1", .kind = ControlKind::GroupBox, .text = "Pager Escalation Capcodes",
                .bounds = {136, 296, 281, 49}, .font = kFont8Bold, .tabOrder = 12},
    ControlDesc{.name = "Label8", .kind = ControlKind::Label, .parent = "GroupBox1", .text = "Level 1",
                .focusControl = "Lev1Txt", .bounds = {8, 24, 43, 13}, .font = kFont8Bold},
    ControlDesc{.name = "Label9", .kind = ControlKind::Label, .parent = "GroupBox1", .text = "Level 2",
                .focusControl = "Lev2Txt", .bounds = {152, 24, 43, 13}, .font = kFont8Bold},
    ControlDesc{.name = "Lev1Txt", .kind = ControlKind::Edit, .parent = "GroupBox1", .bounds = {56, 16, 65, 24},
                .font = kFont10Bold, .tabOrder = 0, .helpContext = 850, .maxLength = 7},
    ControlDesc{.name = "Lev2Txt", .kind = ControlKind::Edit, .parent = "GroupBox1", .bounds = {200, 16, 65, 24},
                .font = kFont10Bold, .tabOrder = 1, .helpContext = 850, .maxLength = 7},
};

// Position 148,113 with a 536 x 371 client area (a 544 x 398 frame on the original platform).
const vcl::FormDesc kForm1{
    .caption = "Telvora Device Programming  V. 2.0",
    .bounds = {148, 113, 536, 371},
    .color = vcl::TColor::clBtnFace,
    .font = kFormFont,
    .onCreate = "FormCreate",
    .controls = kControls,
};

}  // namespace

// Returns a reference to the same namespace-scope object on every call; it lives for the whole
// program. The limits set in the layout back the code: IDtxt takes 3 characters and IDupdn runs
// 0..255, matching the table's IDs; Comtxt takes 1 character and Comupdn runs 1..4; and the Enter
// key in Captxt (tab 2) moves on to Msgtxt (tab 3) in tab order.
const vcl::FormDesc& Form1Layout() { return kForm1; }

}  // namespace telvora
