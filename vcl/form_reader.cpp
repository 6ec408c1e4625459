/*
 * Builds a form's controls, their links and their event bindings from a layout description, in
 * three passes over the controls in list order. The first pass creates each control and sets its
 * properties; a parent or spin-control associate is looked up by name while its control is being
 * created, so it must come earlier in the list. The second pass links labels to their focus
 * controls, which may come anywhere in the list. The third pass binds click, change and key-press
 * handlers, and the form's OnCreate comes last. Any bad name or property that does not fit the
 * control's kind raises Exception and stops the build partway.
 */
#include "vcl/form_reader.h"

#include <string>
#include <vector>

#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/radiogroup.h"
#include "vcl/updown.h"

namespace vcl {

namespace {

// Creates the control under its parent and sets only the properties of its kind. The caption and
// the properties every control shares are left to ReadForm.
TControl& CreateOfKind(TForm& form, const ControlDesc& desc) {
    TControl* parent = desc.parent.empty() ? static_cast<TControl*>(&form) : &form.FindAs<TControl>(desc.parent);
    std::string name(desc.name);
    switch (desc.kind) {
        case ControlKind::Label:
            return form.CreateControl<TLabel>(name, parent);
        case ControlKind::Edit: {
            auto& edit = form.CreateControl<TEdit>(name, parent);
            edit.SetText(std::string(desc.text));
            edit.SetMaxLength(desc.maxLength);
            return edit;
        }
        case ControlKind::UpDown: {
            auto& upDown = form.CreateControl<TUpDown>(name, parent);
            upDown.SetRange(desc.min, desc.max);
            upDown.SetPosition(desc.position);
            // The associate must be an edit box that already exists, so it has to come before the
            // spin control in the list.
            if (!desc.associate.empty()) upDown.SetAssociate(&form.FindAs<TEdit>(desc.associate));
            return upDown;
        }
        case ControlKind::Button:
            return form.CreateControl<TButton>(name, parent);
        case ControlKind::RadioGroup: {
            auto& group = form.CreateControl<TRadioGroup>(name, parent);
            // The items are copied from views into owned strings, because the views point into the
            // description.
            group.SetItems(std::vector<std::string>(desc.items.begin(), desc.items.end()));
            group.SetColumns(desc.columns);
            // This is set after SetItems, so the index refers to the list just set.
            group.SetItemIndex(desc.itemIndex);
            return group;
        }
        case ControlKind::CheckBox: {
            auto& box = form.CreateControl<TCheckBox>(name, parent);
            box.SetChecked(desc.checked);
            return box;
        }
        case ControlKind::Panel: {
            auto& panel = form.CreateControl<TPanel>(name, parent);
            panel.SetBorderStyle(desc.borderStyle);
            return panel;
        }
        case ControlKind::GroupBox:
            return form.CreateControl<TGroupBox>(name, parent);
        case ControlKind::StatusBar: {
            auto& bar = form.CreateControl<TStatusBar>(name, parent);
            bar.SetSimplePanel(desc.simplePanel);
            bar.SetSimpleText(std::string(desc.text));
            return bar;
        }
    }
    // Each case returns, so this is reached only by a ControlKind value that is not one of the
    // enumerators.
    throw Exception("Unknown kind of control " + name);
}

// An unset resolver and an empty result both raise. A handler name that does not resolve is never
// bound as an empty function.
template <class Event>
Event Resolve(const std::function<Event(std::string_view)>& resolver, std::string_view name) {
    Event handler = resolver ? resolver(name) : Event{};
    if (!handler) throw Exception("Handler " + std::string(name) + " not found");
    return handler;
}

// OnClick fits buttons, radio groups and check boxes, and OnChange and OnKeyPress fit only edit
// boxes. A name given to any other kind raises, naming the control.
void BindEvents(TControl& control, const ControlDesc& desc, const HandlerResolver& handlers) {
    if (!desc.onClick.empty()) {
        auto handler = Resolve(handlers.notify, desc.onClick);
        if (auto* button = dynamic_cast<TButton*>(&control)) {
            button->OnClick = handler;
        } else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
            group->OnClick = handler;
        } else if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
            box->OnClick = handler;
        } else {
            throw Exception(control.Name() + " has no OnClick");
        }
    }
    // Checks both names before the cast, so controls with neither name are never required to be
    // edit boxes.
    if (desc.onChange.empty() && desc.onKeyPress.empty()) return;
    auto* edit = dynamic_cast<TEdit*>(&control);
    if (edit == nullptr) throw Exception(control.Name() + " has no OnChange or OnKeyPress");
    if (!desc.onChange.empty()) edit->OnChange = Resolve(handlers.notify, desc.onChange);
    if (!desc.onKeyPress.empty()) edit->OnKeyPress = Resolve(handlers.keyPress, desc.onKeyPress);
}

}  // namespace

void ReadForm(TForm& form, const FormDesc& desc, const HandlerResolver& handlers) {
    form.SetCaption(std::string(desc.caption));
    form.SetBounds(desc.bounds);
    form.SetColor(desc.color);
    form.SetFont(desc.font);

    // Holds the controls in the same order as desc.controls, so the later passes can pair each
    // control with its description by index.
    std::vector<TControl*> created;
    for (const ControlDesc& controlDesc : desc.controls) {
        TControl& control = CreateOfKind(form, controlDesc);
        // For any control derived from TCaptioned, text becomes the caption, after its
        // kind-specific setup.
        if (auto* captioned = dynamic_cast<TCaptioned*>(&control)) captioned->SetCaption(std::string(controlDesc.text));
        control.SetBounds(controlDesc.bounds);
        control.SetFont(controlDesc.font);
        control.SetTabOrder(controlDesc.tabOrder);
        control.SetHelpContext(controlDesc.helpContext);
        control.SetAlign(controlDesc.align);
        created.push_back(&control);
    }
    // A label usually comes before the control it names.
    for (std::size_t i = 0; i < desc.controls.size(); ++i) {
        // This is a separate pass because a lookup in the first pass would fail for a control
        // listed after its label.
        if (desc.controls[i].focusControl.empty()) continue;
        auto* label = dynamic_cast<TLabel*>(created[i]);
        if (label == nullptr) throw Exception(created[i]->Name() + " has no FocusControl");
        label->SetFocusControl(&form.FindAs<TControl>(desc.controls[i].focusControl));
    }
    // Handlers are bound only after every control is fully set up.
    for (std::size_t i = 0; i < desc.controls.size(); ++i) BindEvents(*created[i], desc.controls[i], handlers);
    if (!desc.onCreate.empty()) form.OnCreate = Resolve(handlers.notify, desc.onCreate);
}

}  // namespace vcl
