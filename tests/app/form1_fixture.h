#pragma once
// The main window, built as start-up builds it, with recording seams around a serial service
// of the test's choice. Form1Test's is strict: any serial call a test does not expect fails it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/mock_serial_service.h"
#include "app/startup.h"
#include "vcl/application.h"
#include "vcl/vcl_fakes.h"

namespace telvora::testing {

// Every text the status bar painted, in order.
class StatusHistory : public vcl::ControlView {
public:
    explicit StatusHistory(const vcl::TStatusBar& bar) : bar_(bar) {}
    void ControlChanged() override {}
    void RepaintNow() override { texts.push_back(bar_.SimpleText()); }
    std::vector<std::string> texts;

private:
    const vcl::TStatusBar& bar_;
};

template <class Serial>
class Form1Fixture : public ::testing::Test {
protected:
    Form1Fixture() {
        app.SetMessageBoxes(&boxes);
        app.SetHelpEngine(&help);
        RunProgram(app, [this](vcl::TApplication& application) { form = &application.CreateForm<TForm1>(serial); });
        form->SelectFirst();
    }

    // One piece of user input, through the application's guarded dispatch.
    void User(const std::function<void()>& input) { app.Dispatch(input); }
    void Type(vcl::TEdit& box, const std::string& keys) {
        for (char key : keys) User([&] { box.TypeChar(key); });
    }
    // Focus on the box (selecting its text) and type over it.
    void TypeOver(vcl::TEdit& box, const std::string& keys) {
        User([&] { box.SetFocus(); });
        if (!box.Text().empty()) Type(box, "\b");
        Type(box, keys);
    }
    void ShowId(int id) { User([&] { form->IDupdn->SetPosition(id); }); }

    std::string Capcode(int id) const { return std::string(form->Table.Capcode[id].view()); }
    std::string PagerText(int id) const { return std::string(form->Table.PagerText[id].view()); }

    Serial serial;
    vcl::testing::RecordingMessageBoxes boxes;
    vcl::testing::RecordingHelp help;
    vcl::TApplication app;
    TForm1* form = nullptr;
};

using Form1Test = Form1Fixture<::testing::StrictMock<MockSerialService>>;

}  // namespace telvora::testing
