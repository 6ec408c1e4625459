#pragma once
// A top-level window. It owns its controls, knows which one has the focus, orders them
// into the tab cycle, keeps bottom-aligned controls on its bottom edge, answers F1 and
// closes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/control.h"
#include "vcl/exception.h"

namespace vcl {

class TApplication;

class TForm : public TControl {
public:
    TForm(TApplication& application, std::string name);
    ~TForm() override;

    TApplication& Application() const { return application_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    // Also moves every bottom-aligned control to the new bottom edge, across the width.
    void SetClientSize(int width, int height);

    template <class T>
    T& CreateControl(std::string name, TControl* parent) {
        auto control = std::make_unique<T>(std::move(name), parent != nullptr ? parent : this);
        T& created = *control;
        owned_.push_back(std::move(control));
        return created;
    }
    // Every control the form owns, in creation order.
    std::vector<TControl*> AllControls() const;
    TControl* FindControl(std::string_view name) const;
    // The control of that name and kind; raises Exception when there is none.
    template <class T>
    T& FindAs(std::string_view name) const {
        if (auto* control = dynamic_cast<T*>(FindControl(name))) return *control;
        throw Exception("Control " + std::string(name) + " not found");
    }

    TControl* ActiveControl() const { return active_; }
    // Moves the focus; the control that gets it runs DoEnter.
    void SetActiveControl(TControl* control);

    // The controls the Tab key visits, in order: depth first through the containers, each
    // container's children by TabOrder, focusable controls only.
    std::vector<TControl*> TabCycle() const;
    // Focus to the first control of the tab cycle (what the first activation does).
    void SelectFirst();
    // Tab (forward) or Shift+Tab.
    void SelectNext(bool forward);

    // F1: from the focused control outward to the first non-zero help context; asks the
    // application for that topic. Nothing when no control on the way has one.
    void HelpKey();

    void Close();
    bool Closed() const { return closed_; }

    TNotifyEvent OnCreate;
    // Runs OnCreate; the application calls it once the form is fully built.
    virtual void DoCreate();

    // A message box with no icon, captioned with the application's title.
    void ShowMessage(const std::string& text) const;

private:
    void Realign();

    TApplication& application_;
    std::string caption_;
    TColor color_ = TColor::clBtnFace;
    std::vector<std::unique_ptr<TControl>> owned_;
    TControl* active_ = nullptr;
    bool closed_ = false;
};

}  // namespace vcl
