#pragma once
// The GDI fonts of a window's controls, made once per name, height and weight and kept until
// the window goes.

#include "vcl/win32/windows_api.h"

#include <map>
#include <string>
#include <tuple>

#include "vcl/control.h"

namespace vcl::win32 {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // nullptr for a font without a name: the control keeps its class's own font (the status
    // bar's system font).
    HFONT Get(const TFont& font);

private:
    std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

// The system colour a model colour names.
COLORREF ColorOf(TColor color);
HBRUSH BrushOf(TColor color);

}  // namespace vcl::win32
