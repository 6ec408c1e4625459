#pragma once
// Builds a form from a layout description: the controls with their properties, then the
// event bindings by handler name. Properties are all in place before any handler is bound,
// so building fires no events.

#include <functional>
#include <span>
#include <string_view>

#include "vcl/control.h"
#include "vcl/static_controls.h"

namespace vcl {

class TForm;

enum class ControlKind { Label, Edit, UpDown, Button, RadioGroup, CheckBox, Panel, GroupBox, StatusBar };

struct ControlDesc {
    std::string_view name{};
    ControlKind kind{};
    std::string_view parent{};  // empty: the form
    std::string_view text{};    // caption or initial text
    std::string_view focusControl{};  // label: the control it names
    TBounds bounds{};
    TFont font{};
    int tabOrder = -1;
    int helpContext = 0;
    TAlign align = TAlign::alNone;
    // Edit box.
    int maxLength = 0;
    // Spin control.
    std::string_view associate{};
    int min = 0;
    int max = 0;
    int position = 0;
    // Radio group.
    std::span<const std::string_view> items{};
    int columns = 1;
    int itemIndex = -1;
    // Check box.
    bool checked = false;
    // Panel.
    TBorderStyle borderStyle = TBorderStyle::bsNone;
    // Status bar.
    bool simplePanel = false;
    // Handler names.
    std::string_view onClick{};
    std::string_view onChange{};
    std::string_view onKeyPress{};
};

struct FormDesc {
    std::string_view caption{};
    TBounds bounds{};  // position, and the client area's size
    TColor color = TColor::clBtnFace;
    TFont font{};
    std::string_view onCreate{};
    std::span<const ControlDesc> controls;
};

// Looks a handler up by name; returns an empty function for a name it does not know.
struct HandlerResolver {
    std::function<TNotifyEvent(std::string_view name)> notify;
    std::function<TKeyPressEvent(std::string_view name)> keyPress;
};

// Raises Exception for a parent, associate, focus control or handler that does not exist.
void ReadForm(TForm& form, const FormDesc& desc, const HandlerResolver& handlers);

}  // namespace vcl
