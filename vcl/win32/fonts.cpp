#include "vcl/win32/fonts.h"

#include "vcl/win32/cp1252.h"

namespace vcl::win32 {

namespace {

int SysColorIndex(TColor color) {
    switch (color) {
        case TColor::clBtnFace: return COLOR_BTNFACE;
        case TColor::clWindowText: return COLOR_WINDOWTEXT;
    }
    return COLOR_WINDOWTEXT;
}

}  // namespace

FontCache::~FontCache() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::Get(const TFont& font) {
    if (font.Name.empty()) return nullptr;
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    // The height is the character height in pixels, negative as the layout gives it; the
    // default character set lets the named face answer, as the layout was designed with it.
    const std::wstring face = ToWide(font.Name);
    HFONT made = CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    fonts_.emplace(key, made);
    return made;
}

COLORREF ColorOf(TColor color) { return GetSysColor(SysColorIndex(color)); }

HBRUSH BrushOf(TColor color) { return GetSysColorBrush(SysColorIndex(color)); }

}  // namespace vcl::win32
