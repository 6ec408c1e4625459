/*
 * Runs a device load or send through the link functions, with ConsoleWindow standing in for the
 * form. Each operation wraps the context's serial service in a CountingSerial so that byte counts
 * can drive a ProgressMeter. It then calls link::loadFromDevice or link::sendToDevice, finishes
 * the meter and copies what the window gathered (messages, stored or acknowledged IDs, system box
 * texts, last status) into a report. The port-open code is parsed back out of the messages, and a
 * refused record's ID out of the last status text.
 */
#include "cli/device_ops.h"

#include <cstdlib>

#include "cli/progress_meter.h"
#include "link/counting_serial.h"
#include "link/programming_stream.h"
#include "link/send_plan.h"
#include "link/serial_session.h"
#include "link/status_texts.h"

namespace telvora::cli {
namespace {

// The window's device-link fields: PortId 0 and LineCode 7, as the form sets them.
constexpr std::uint32_t kPortId = 0;
constexpr std::uint16_t kLineCode = 7;
// The handshake on the line: CR out, the six-byte ready reply in.
constexpr std::uint64_t kHandshakeBytes = 7;
constexpr std::uint64_t kSystemRecordBytes = 17;

// The window as the device link sees it, on a console.
class ConsoleWindow final : public link::LinkWindow {
public:
    // load decides which event starts the meter: the Connected status for a load, sendStarting for
    // a send.
    ConsoleWindow(DeviceContext& context, link::CountingSerial& counter, bool load)
        : context_(context), counter_(counter), meter_(context.progress, context.progressIsTerminal), load_(load) {}

    // Filled in by link callbacks during the call, and read by loadDevice and sendDevice after it
    // returns.
    link::SystemBoxTexts boxes;
    bool systemRecordCame = false;
    std::bitset<kTransmitterCount> stored;
    std::vector<int> acknowledged;
    std::vector<std::string> messages;
    std::string lastStatus;

    void setStatusText(std::string_view text) override {
        lastStatus = text;
        // For a load the counter is reset on Connected, so handshake bytes stay out of the
        // progress; the meter starts here because a load has no plan to total.
        if (load_ && text == link::kStatusConnected) {
            counter_.reset();
            meter_.startLoad();
            meterStarted_ = true;
        }
    }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void setSystemBoxText(link::SystemBox box, std::string_view text) override {
        // Any system box text means the system record arrived, which siteOfLoad is told.
        systemRecordCame = true;
        switch (box) {
        case link::SystemBox::SysTxt: boxes.SysTxt = text; break;
        case link::SystemBox::FltTxt: boxes.FltTxt = text; break;
        case link::SystemBox::Lev1Txt: boxes.Lev1Txt = text; break;
        case link::SystemBox::Lev2Txt: boxes.Lev2Txt = text; break;
        }
    }
    void sendStarting(const link::SendPlan& plan) override {
        // The total covers the handshake, the system record and each record's line bytes plus one
        // ACK. The handshake is taken out again for the meter: two records of 20 line bytes give 7
        // + 17 + 42 = 66, and the meter is told 59.
        std::uint64_t total = kHandshakeBytes + kSystemRecordBytes;
        for (const link::TransmitterRecord& record : plan.records) {
            total += link::lineBytes(link::transmitterRecordPieces(record)).size() + 1;  // and its ACK
        }
        counter_.reset();
        meter_.startSend(plan.records.size(), total - kHandshakeBytes);
        meterStarted_ = true;
    }
    void recordAcknowledged(const link::TransmitterRecord& record) override {
        acknowledged.push_back(record.id);
        // Progress is the count acknowledged so far and the bytes since the counter's last reset.
        meter_.update(acknowledged.size(), counter_.bytes());
    }
    void transmitterRecordStored(int id) override {
        stored.set(static_cast<std::size_t>(id));
        ++received_;
        meter_.update(received_, counter_.bytes());
    }
    // An empty stopRequested function yields false, so a context without one never stops a
    // transfer.
    bool stopRequested() override { return context_.stopRequested && context_.stopRequested(); }

    void finish() {
        // Finishes only a meter that was started, so a load that fails before Connected prints
        // nothing here.
        if (meterStarted_) meter_.finish();
    }

private:
    DeviceContext& context_;
    link::CountingSerial& counter_;
    ProgressMeter meter_;
    bool load_;
    bool meterStarted_ = false;
    std::size_t received_ = 0;
};

// Takes the first message that begins with the port-error prefix and reads the decimal number
// after it; gives 0 when there is no such message or no digits.
std::int32_t openErrorOf(const std::vector<std::string>& messages) {
    const std::string prefix = link::kMessagePortError;
    for (const std::string& message : messages) {
        if (message.starts_with(prefix)) return static_cast<std::int32_t>(std::strtol(message.c_str() + prefix.size(), nullptr, 10));
    }
    return 0;
}

}  // namespace

LoadReport loadDevice(DeviceContext& context, int com) {
    link::CountingSerial counter(context.serial);
    ConsoleWindow window(context, counter, true);
    TransmitterTable table;
    std::int32_t lastStatus = 0;
    LoadReport report;
    report.outcome = link::loadFromDevice({counter, kPortId, kLineCode, lastStatus}, com, window, table);
    window.finish();
    report.openError = openErrorOf(window.messages);
    // site is built only from a complete dump; for any other outcome it keeps its default.
    if (report.outcome == link::LoadOutcome::Received) {
        report.site = siteOfLoad(table, window.stored, window.boxes, window.systemRecordCame);
    }
    return report;
}

SendReport sendDevice(DeviceContext& context, int com, const config::SiteConfig& config) {
    link::CountingSerial counter(context.serial);
    ConsoleWindow window(context, counter, false);
    // The configuration turned into the table and system box texts that sendToDevice takes.
    LinkImage image = linkImageOf(config);
    std::int32_t lastStatus = 0;
    SendReport report;
    const link::SendResult result = link::sendToDevice({counter, kPortId, kLineCode, lastStatus}, com, window,
                                                       image.table, image.boxes, strictInteger);
    window.finish();
    report.outcome = result.outcome;
    report.acknowledged = window.acknowledged;
    report.messages = window.messages;
    report.openError = openErrorOf(window.messages);
    if (report.outcome == link::SendOutcome::NotAcknowledged) {
        const std::string prefix = link::kStatusNotAcknowledged;
        // The refused ID is read from the digits after the NotAcknowledged prefix in the last
        // status text; atoi gives 0 when none follow.
        report.refusedId = std::atoi(window.lastStatus.c_str() + prefix.size());
    }
    return report;
}

// Joins runs of consecutive IDs: {0,1,2,5,7,8} gives "000-002, 005, 007-008" with idField's
// formatting. Runs are found only between neighbours in the given order, so unsorted input gives
// more single IDs, and empty input gives "none".
std::string idRanges(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + std::string(link::idField(ids[i]).c_str());
        if (j > i) text += "-" + std::string(link::idField(ids[j]).c_str());
        i = j + 1;
    }
    return text.empty() ? "none" : text;
}

}  // namespace telvora::cli
