#include "help/core/topic_layout.h"

#include <algorithm>

namespace telvora::help {

namespace {

// A stretch of text of one style with no blank in it.
struct Fragment {
    std::string text;
    TextStyle style;
    int link;
};

// Fragments between blanks; a word may change style inside it ("[[100]]." is one word).
using Word = std::vector<Fragment>;

class PageWriter {
public:
    PageWriter(int pageWidth, const TextMeasure& measure, TopicLayout& layout)
        : measure_(measure), layout_(layout), right_(std::max(pageWidth - kPageMargin, kPageMargin + 1)) {}

    int y() const { return y_; }
    void skip(int pixels) { y_ += pixels; }

    // Words wrapped between left and the right margin, from the current line on.
    void wrapped(const std::vector<Word>& words, int left) {
        const int space = measure_.width(" ", TextStyle::Body);
        int x = left;
        bool lineEmpty = true;
        for (const Word& word : words) {
            int wordWidth = 0;
            for (const Fragment& f : word) wordWidth += measure_.width(f.text, f.style);
            if (!lineEmpty && x + space + wordWidth > right_) {
                newLine();
                x = left;
                lineEmpty = true;
            }
            bool first = true;
            for (const Fragment& f : word) {
                // After a blank, text that goes on in the style (and link) of the line's last
                // piece joins it: drawn as one run, its blanks are the font's own.
                if (first && !lineEmpty && joins(f)) {
                    x = extend(f);
                } else {
                    x = place(f, first && !lineEmpty ? x + space : x);
                }
                first = false;
            }
            lineEmpty = false;
        }
        newLine();
    }

    // One line as it stands.
    void verbatim(const Fragment& line, int left) {
        if (!line.text.empty()) place(line, left);
        lineHeight_ = std::max(lineHeight_, measure_.lineHeight(line.style));
        newLine();
    }

    // A piece at x on the current line; returns where the next one starts.
    int place(const Fragment& fragment, int x) {
        PlacedText piece;
        piece.x = x;
        piece.y = y_;
        piece.width = measure_.width(fragment.text, fragment.style);
        piece.height = measure_.lineHeight(fragment.style);
        piece.text = fragment.text;
        piece.style = fragment.style;
        piece.link = fragment.link;
        if (fragment.link >= 0) {
            layout_.links[static_cast<std::size_t>(fragment.link)].pieces.push_back(
                static_cast<int>(layout_.pieces.size()));
        }
        lineHeight_ = std::max(lineHeight_, piece.height);
        layout_.pieces.push_back(std::move(piece));
        return x + layout_.pieces.back().width;
    }

private:
    bool joins(const Fragment& fragment) const {
        if (layout_.pieces.empty()) return false;
        const PlacedText& last = layout_.pieces.back();
        return last.y == y_ && last.style == fragment.style && last.link == fragment.link;
    }

    // The line's last piece, with a blank and the fragment added; returns its new end.
    int extend(const Fragment& fragment) {
        PlacedText& last = layout_.pieces.back();
        last.text += ' ';
        last.text += fragment.text;
        last.width = measure_.width(last.text, last.style);
        return last.x + last.width;
    }

    void newLine() {
        y_ += lineHeight_ > 0 ? lineHeight_ : measure_.lineHeight(TextStyle::Body);
        lineHeight_ = 0;
    }

    const TextMeasure& measure_;
    TopicLayout& layout_;
    int right_;
    int y_ = kPageMargin;
    int lineHeight_ = 0;
};

// Splits a line of spans into words at blanks (tabs too); runs of blanks count as one.
std::vector<Word> wordsOf(const Line& line, TextStyle textStyle, TopicLayout& layout) {
    std::vector<Word> words;
    bool atBlank = true;
    for (const Span& span : line) {
        int link = -1;
        TextStyle style = textStyle;
        if (span.isLink) {
            link = static_cast<int>(layout.links.size());
            layout.links.push_back({span.target, {}});
            style = TextStyle::Link;
        }
        for (char ch : span.text) {
            if (ch == ' ' || ch == '\t') {
                atBlank = true;
                continue;
            }
            if (atBlank || words.empty()) words.emplace_back();
            Word& word = words.back();
            if (word.empty() || word.back().style != style || word.back().link != link) {
                word.push_back({std::string(), style, link});
            }
            word.back().text += ch;
            atBlank = false;
        }
    }
    return words;
}

std::string plainText(const Line& line) {
    std::string text;
    for (const Span& span : line) text += span.text;
    return text;
}

}  // namespace

TopicLayout layoutTopic(const Topic& topic, int pageWidth, const TextMeasure& measure) {
    TopicLayout layout;
    PageWriter page(pageWidth, measure, layout);
    const int gap = measure.lineHeight(TextStyle::Body) / 2;

    page.wrapped(wordsOf({Span{topic.title, false, kContentsContext}}, TextStyle::Title, layout), kPageMargin);
    page.skip(gap);
    for (const Block& block : topic.blocks) {
        switch (block.kind) {
            case BlockKind::Paragraph:
            case BlockKind::Heading: {
                const TextStyle style = block.kind == BlockKind::Heading ? TextStyle::Heading : TextStyle::Body;
                for (const Line& line : block.lines) page.wrapped(wordsOf(line, style, layout), kPageMargin);
                break;
            }
            case BlockKind::Bullets:
                for (const Line& line : block.lines) {
                    // The bullet, then the item's words beside it on the same first line.
                    page.place({std::string(kBullet), TextStyle::Body, -1}, kPageMargin + 4);
                    page.wrapped(wordsOf(line, TextStyle::Body, layout), kPageMargin + kBulletIndent);
                }
                break;
            case BlockKind::Preformatted:
                for (const Line& line : block.lines) {
                    page.verbatim({plainText(line), TextStyle::Fixed, -1}, kPageMargin);
                }
                break;
        }
        page.skip(gap);
    }
    layout.height = page.y() + kPageMargin;
    return layout;
}

}  // namespace telvora::help
