// A help file as the viewer shows it: topics with titles, keywords and formatted text.
//
// parseHelpFile reads the text format of FORMAT.md; it never fails, but lists what it could not
// take, so a damaged file still shows whatever of it is sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace help {

enum class SpanStyle { Plain, Emphasis, Strong };

struct Span {
    std::string text;
    SpanStyle style = SpanStyle::Plain;
    std::optional<std::uint32_t> jump;  // the context a jump leads to
};

enum class BlockKind { Paragraph, Heading, Bullet, Numbered };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    int number = 0;  // of a numbered item
    std::vector<Span> spans;
};

struct Topic {
    std::uint32_t context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<Block> blocks;
};

struct HelpFile {
    std::string title;
    std::uint32_t contents = 0;
    std::vector<Topic> topics;

    const Topic* find(std::uint32_t context) const;
    const Topic* contentsTopic() const;  // the contents topic, else the first, else null
};

struct Problem {
    int line;
    std::string message;
};

HelpFile parseHelpFile(const std::string& text, std::vector<Problem>& problems);

// Parses the marks of one paragraph's text into spans.
std::vector<Span> parseInline(const std::string& text);

}  // namespace help
