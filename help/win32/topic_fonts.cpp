/*
 * Builds one font for each of the five text styles and answers the page layout's questions about
 * widths and line heights by measuring with a memory device context made in the constructor. Line
 * heights are measured once, at construction. Widths are measured on each call, after converting
 * the UTF-8 text to UTF-16.
 */
#include "help/win32/topic_fonts.h"

namespace telvora::help {

namespace {

// A negative height asks GDI to match the character height (the cell less its internal leading) in
// logical units, so -13 gives 13-unit glyphs. None of the fonts is italic or struck out.
HFONT makeFont(const wchar_t* face, int height, int weight, bool underline, DWORD pitchAndFamily) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

}  // namespace

std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call passes no output buffer and returns the UTF-16 length needed. A result of 0
    // means the conversion failed, and the function then returns an empty string.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    if (needed > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), needed);
    return wide;
}

// The dialog face, Tahoma, for reading (in its bold for titles and headings), a fixed face
// for preformatted lines.
TopicFonts::TopicFonts() : measuring_(CreateCompatibleDC(nullptr)) {
    const DWORD sans = DEFAULT_PITCH | FF_SWISS;
    fonts_[static_cast<std::size_t>(TextStyle::Title)] = makeFont(L"Tahoma", -19, FW_BOLD, false, sans);
    fonts_[static_cast<std::size_t>(TextStyle::Heading)] = makeFont(L"Tahoma", -15, FW_BOLD, false, sans);
    fonts_[static_cast<std::size_t>(TextStyle::Body)] = makeFont(L"Tahoma", -13, FW_NORMAL, false, sans);
    fonts_[static_cast<std::size_t>(TextStyle::Link)] = makeFont(L"Tahoma", -13, FW_NORMAL, true, sans);
    fonts_[static_cast<std::size_t>(TextStyle::Fixed)] =
        makeFont(L"Courier New", -13, FW_NORMAL, false, FIXED_PITCH | FF_MODERN);
    // Each height is the font's cell height plus its recommended external leading, measured here
    // so that lineHeight is only a table lookup.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        // The DC's previous font is put back after each measurement, so the DC never keeps one of
        // these fonts selected.
        HGDIOBJ old = SelectObject(measuring_, fonts_[i]);
        TEXTMETRICW metrics{};
        GetTextMetricsW(measuring_, &metrics);
        heights_[i] = metrics.tmHeight + metrics.tmExternalLeading;
        SelectObject(measuring_, old);
    }
}

// The DC is deleted first, while it holds its own font again, and then each of the five fonts.
TopicFonts::~TopicFonts() {
    DeleteDC(measuring_);
    for (HFONT font : fonts_) DeleteObject(font);
}

int TopicFonts::width(std::string_view text, TextStyle style) const {
    const std::wstring wide = wideFromUtf8(text);
    // The style's font is selected only for this measurement. The result is the width of the whole
    // text as a single line, in logical units.
    HGDIOBJ old = SelectObject(measuring_, font(style));
    SIZE size{};
    GetTextExtentPoint32W(measuring_, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(measuring_, old);
    return size.cx;
}

}  // namespace telvora::help
