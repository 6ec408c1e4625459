/*
 * Fakes for the message box, help and view seams that record each call. Shown boxes and help
 * requests are appended to public vectors in call order, and the view only counts its two
 * notifications. The defaulted equality and the stream printers let a test compare a recorded list
 * with an expected one and print both when they differ.
 */
#pragma once
// Recording stand-ins for the seams of the control model, shared by the model, window and
// binding suites.

#include <ostream>
#include <string>
#include <vector>

#include "vcl/control.h"
#include "vcl/seams.h"

namespace vcl::testing {

struct ShownBox {
    std::string text;
    std::string caption;
    MsgIcon icon;
    bool operator==(const ShownBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    // Only Error is named. Any other icon prints as None, so two boxes whose icons differ but are
    // not Error print alike even though they compare unequal.
    return out << "{\"" << box.text << "\", \"" << box.caption << "\", "
               << (box.icon == MsgIcon::Error ? "Error" : "None") << "}";
}

class RecordingMessageBoxes : public MessageBoxes {
public:
    void Show(const std::string& text, const std::string& caption, MsgIcon icon) override {
        shown.push_back({text, caption, icon});
    }
    std::vector<ShownBox> shown;
};

struct HelpRequest {
    std::string file;
    int command;
    int data;
    bool operator==(const HelpRequest&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HelpRequest& request) {
    return out << "{\"" << request.file << "\", " << request.command << ", " << request.data << "}";
}

class RecordingHelp : public HelpEngine {
public:
    void Request(const std::string& helpFile, int command, int data) override {
        requests.push_back({helpFile, command, data});
    }
    std::vector<HelpRequest> requests;
};

// Counts what the model tells a control's view.
class CountingView : public ControlView {
public:
    // The counters start at zero and are only ever incremented, so a test reads how many
    // notifications arrived since the view was made.
    void ControlChanged() override { ++changes; }
    void RepaintNow() override { ++repaints; }
    int changes = 0;
    int repaints = 0;
};

}  // namespace vcl::testing
