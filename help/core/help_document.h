// A parsed help file: its topics, each with a title and body blocks, and the links
// between them. Only the parser builds a Document, so every Document has a contents topic
// and every link in it leads to a topic of the same Document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace telvora::help {

// A topic's context number: what the window asks for with F1. 0 never names a numbered
// topic (the window's "no help context"); inside a Document it stands for the contents topic.
using ContextNumber = std::uint32_t;
inline constexpr ContextNumber kContentsContext = 0;

// A run of text, or a link to another topic when isLink.
struct Span {
    std::string text;
    bool isLink = false;
    ContextNumber target = kContentsContext;

    friend bool operator==(const Span&, const Span&) = default;
};

using Line = std::vector<Span>;

enum class BlockKind { Paragraph, Heading, Bullets, Preformatted };

// Paragraph and Heading hold one line; Bullets one line per item; Preformatted one line per
// source line, kept verbatim and never holding links.
struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Line> lines;

    friend bool operator==(const Block&, const Block&) = default;
};

struct Topic {
    ContextNumber context = kContentsContext;
    std::string title;
    std::size_t line = 0;  // line of the topic's header in the file, for messages
    std::vector<Block> blocks;

    // Targets of the topic's links, in order of appearance, repeats included.
    std::vector<ContextNumber> links() const;
};

class Document {
public:
    const Topic& contents() const { return topics_.at(contentsIndex_); }
    // The numbered topic for a context, or nullptr; context 0 finds nothing.
    const Topic* findContext(ContextNumber context) const;
    // A link target: a numbered topic, or the contents topic for kContentsContext.
    const Topic& linkTarget(ContextNumber target) const;
    // Every topic, in file order, the contents topic among them.
    const std::vector<Topic>& topics() const { return topics_; }

private:
    friend class DocumentBuilder;
    Document() = default;

    std::vector<Topic> topics_;
    std::size_t contentsIndex_ = 0;
    std::map<ContextNumber, std::size_t> byContext_;
};

}  // namespace telvora::help
