// Places a topic's text on a page of a given width, for a help window that draws it itself:
// words wrap at blanks, links keep their target, preformatted lines stay as written. The
// window measures the text (TextMeasure); everything else is here, free of any GUI toolkit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/core/help_document.h"

namespace telvora::help {

enum class TextStyle { Title, Heading, Body, Link, Fixed };

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width in pixels of UTF-8 text in a style.
    virtual int width(std::string_view text, TextStyle style) const = 0;
    // Height of a line of text in a style.
    virtual int lineHeight(TextStyle style) const = 0;
};

// A run of text drawn at x, y (its top-left corner), all of one style: the words of a line
// that share a style (and a link) make one run.
struct PlacedText {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;  // UTF-8
    TextStyle style = TextStyle::Body;
    int link = -1;     // index into TopicLayout::links, or -1
};

struct PlacedLink {
    ContextNumber target = kContentsContext;
    std::vector<int> pieces;  // indices into TopicLayout::pieces, in reading order
};

struct TopicLayout {
    std::vector<PlacedText> pieces;
    std::vector<PlacedLink> links;  // in reading order
    int height = 0;                 // of the whole page, margins included
};

// Page margins and the indent of bullet items, in pixels.
inline constexpr int kPageMargin = 8;
inline constexpr int kBulletIndent = 16;
inline constexpr std::string_view kBullet = "\u2022";

// The topic's title first, then its blocks. A word wider than the page keeps a line of its
// own and runs past the edge; so does a preformatted line.
TopicLayout layoutTopic(const Topic& topic, int pageWidth, const TextMeasure& measure);

}  // namespace telvora::help
