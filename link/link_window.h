#pragma once
// What the device link needs from the window, and nothing else: the status bar, a message
// box, and (for a load) the four system-wide boxes. The window implements it; tests record it;
// telvora-cli implements it on a console, with the progress and stop hooks below.

#include <string_view>

namespace telvora::link {

struct SendPlan;
struct TransmitterRecord;

enum class SystemBox { SysTxt, FltTxt, Lev1Txt, Lev2Txt };

class LinkWindow {
public:
    virtual ~LinkWindow() = default;

    // The simple text of StatusBar1.
    virtual void setStatusText(std::string_view text) = 0;
    // A modal box with no icon, an OK button and the application's title as caption.
    virtual void showMessage(std::string_view text) = 0;
    // Sets the text of one system-wide box. Only a load calls it.
    virtual void setSystemBoxText(SystemBox box, std::string_view text) = 0;

    // Progress and stopping, for a front end that shows a transfer as it goes. The window
    // overrides none of them: they do nothing and never stop, so nothing the window sees or
    // puts on the line changes.

    // A send has made contact; the records of plan follow, then its system record.
    virtual void sendStarting(const SendPlan& /*plan*/) {}
    // The device acknowledged this record.
    virtual void recordAcknowledged(const TransmitterRecord& /*record*/) {}
    // A load stored the transmitter record of this ID (0..255) in the table.
    virtual void transmitterRecordStored(int /*id*/) {}
    // Asked between two records of a transfer, never inside one: before each record and the
    // system record of a send, before each lead byte of a dump. True ends the transfer there,
    // with no status text: LoadOutcome::Stopped or SendOutcome::Stopped.
    virtual bool stopRequested() { return false; }
};

}  // namespace telvora::link
