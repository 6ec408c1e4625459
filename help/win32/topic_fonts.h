// The fonts a help topic is drawn in, one per text style, and the measure the page layout
// asks for widths and line heights.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "help/core/topic_layout.h"

namespace telvora::help {

// UTF-8, as the help file holds its text, to the UTF-16 the window draws.
std::wstring wideFromUtf8(std::string_view text);

class TopicFonts : public TextMeasure {
public:
    TopicFonts();
    ~TopicFonts() override;
    TopicFonts(const TopicFonts&) = delete;
    TopicFonts& operator=(const TopicFonts&) = delete;

    HFONT font(TextStyle style) const { return fonts_[static_cast<std::size_t>(style)]; }
    int width(std::string_view text, TextStyle style) const override;
    int lineHeight(TextStyle style) const override { return heights_[static_cast<std::size_t>(style)]; }

private:
    HDC measuring_;
    std::array<HFONT, 5> fonts_{};
    std::array<int, 5> heights_{};
};

}  // namespace telvora::help
