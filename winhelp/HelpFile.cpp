#include "HelpFile.h"

#include <cctype>
#include <set>
#include <sstream>
#include <string_view>

namespace help {

namespace {

constexpr const char* kSignature = "VANDOMAR HELP 1";

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::uint32_t> parseContext(const std::string& text) {
    std::string t = trim(text);
    if (t.empty() || t.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::vector<std::string> splitKeywords(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ';')) {
        word = trim(word);
        if (!word.empty()) out.push_back(word);
    }
    return out;
}

// The item marker of a list line: "- ", "* " or "N. "; returns the text after it.
bool listItem(const std::string& line, BlockKind& kind, int& number, std::string& rest) {
    if ((startsWith(line, "- ") || startsWith(line, "* ")) && line.size() > 2) {
        kind = BlockKind::Bullet;
        rest = trim(line.substr(2));
        return true;
    }
    std::size_t i = 0;
    while (i < line.size() && i < 4 && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    if (i > 0 && i + 1 < line.size() && line[i] == '.' && line[i + 1] == ' ') {
        kind = BlockKind::Numbered;
        number = std::stoi(line.substr(0, i));
        rest = trim(line.substr(i + 2));
        return true;
    }
    return false;
}

// A paragraph's text with its escapes taken out: each character, and whether a backslash
// made it stand for itself, so that it opens and closes no mark.
class MarkedText {
public:
    explicit MarkedText(const std::string& text) {
        text_.reserve(text.size());
        literal_.reserve(text.size());
        std::size_t i = 0;
        for (std::size_t slash = text.find('\\'); slash != std::string::npos;
             slash = text.find('\\', i)) {
            text_.append(text, i, slash - i);
            literal_.append(slash - i, 0);
            bool escapes =
                slash + 1 < text.size() &&
                std::string_view("*[]\\").find(text[slash + 1]) != std::string_view::npos;
            text_ += text[escapes ? slash + 1 : slash];
            literal_ += escapes ? 1 : 0;
            i = escapes ? slash + 2 : slash + 1;
        }
        text_.append(text, i, std::string::npos);
        literal_.append(text.size() - i, 0);
    }

    std::size_t size() const { return text_.size(); }
    bool isMark(std::size_t i, char mark) const {
        return i < text_.size() && !literal_[i] && text_[i] == mark;
    }
    // The first place at or after `from` where `mark` stands, none of it escaped; npos if none.
    std::size_t find(std::string_view mark, std::size_t from) const {
        for (std::size_t at = text_.find(mark, from); at != std::string::npos;
             at = text_.find(mark, at + 1)) {
            bool escaped = false;
            for (std::size_t k = 0; k < mark.size(); ++k) escaped = escaped || literal_[at + k];
            if (!escaped) return at;
        }
        return std::string::npos;
    }
    std::string text(std::size_t from, std::size_t to) const {
        return text_.substr(from, to - from);
    }
    // Where the next character that could open a mark is, at or after `from`; size() if none.
    std::size_t nextMarkCandidate(std::size_t from) const {
        return std::min(text_.find_first_of("*[", from), size());
    }

private:
    std::string text_;
    std::string literal_;  // 1 for a character that a backslash made literal
};

// Finds the next place a mark stands, for searches that only ever move forward: the answer
// found last is given again while it still holds, so a paragraph full of marks that never
// close is searched once, not once for each of them.
class MarkFinder {
public:
    MarkFinder(const MarkedText& text, std::string_view mark) : text_(text), mark_(mark) {}

    // MarkedText::find, for a `from` no smaller than the last one asked.
    std::size_t from(std::size_t from) {
        if (!searched_ || from < from_ || (found_ != std::string::npos && from > found_)) {
            found_ = text_.find(mark_, from);
            searched_ = true;
            from_ = from;
        }
        return found_;
    }

private:
    const MarkedText& text_;
    std::string_view mark_;
    bool searched_ = false;
    std::size_t from_ = 0;
    std::size_t found_ = std::string::npos;
};

// A jump in a topic's text, and the line on which its paragraph starts.
struct JumpSeen {
    std::uint32_t topic;
    std::uint32_t target;
    int line;
};

class Reader {
public:
    Reader(std::vector<Problem>& problems) : problems_(problems) {}

    HelpFile read(const std::string& text) {
        std::vector<std::string> lines = splitLines(text);
        std::size_t i = 0;
        if (lines.empty() || trim(lines[0]) != kSignature) {
            note(1, std::string("the file does not start with \"") + kSignature + "\"");
        } else {
            i = 1;
        }
        bool contentsGiven = false;
        int contentsLine = 0;
        for (; i < lines.size() && !startsWith(lines[i], "@topic"); ++i) {
            std::string line = trim(lines[i]);
            if (line.empty() || line[0] == ';') continue;
            if (startsWith(line, "title:")) {
                file_.title = trim(line.substr(6));
            } else if (startsWith(line, "contents:")) {
                if (auto c = parseContext(line.substr(9))) {
                    file_.contents = *c;
                    contentsGiven = true;
                    contentsLine = static_cast<int>(i) + 1;
                } else {
                    note(static_cast<int>(i) + 1, "the contents context is not a number");
                }
            } else {
                note(static_cast<int>(i) + 1, "a line before the first topic is not a header line");
            }
        }
        while (i < lines.size()) i = readTopic(lines, i);
        if (contentsGiven && !file_.topics.empty() && !file_.find(file_.contents)) {
            note(contentsLine, "the contents topic " + std::to_string(file_.contents) +
                                   " is not in the file; the first topic is the contents");
            contentsGiven = false;
        }
        if (!contentsGiven && !file_.topics.empty()) file_.contents = file_.topics.front().context;
        checkJumps();
        return file_;
    }

private:
    static std::vector<std::string> splitLines(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (char c : text) {
            if (c == '\r') continue;
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    void note(int line, const std::string& message) { problems_.push_back(Problem{line, message}); }

    // Reads the topic that starts at `first` (an "@topic" line); returns the next topic's line.
    std::size_t readTopic(const std::vector<std::string>& lines, std::size_t first) {
        int lineNo = static_cast<int>(first) + 1;
        auto context = parseContext(lines[first].substr(6));
        std::size_t i = first + 1;
        Topic topic;
        if (context) topic.context = *context;
        else
            note(lineNo,
                 "the topic number \"" + trim(lines[first].substr(6)) + "\" is not a number");
        for (; i < lines.size() && !trim(lines[i]).empty() && !startsWith(lines[i], "@topic");
             ++i) {
            std::string line = trim(lines[i]);
            if (startsWith(line, "title:")) topic.title = trim(line.substr(6));
            else if (startsWith(line, "keywords:")) topic.keywords = splitKeywords(line.substr(9));
            else break;  // the body starts without a blank line
        }
        std::size_t bodyEnd = i;
        while (bodyEnd < lines.size() && !startsWith(lines[bodyEnd], "@topic")) ++bodyEnd;
        std::vector<JumpSeen> jumps;
        readBody(lines, i, bodyEnd, topic, jumps);
        if (!context) return bodyEnd;
        if (topic.title.empty()) {
            note(lineNo, "topic " + std::to_string(topic.context) + " has no title");
            topic.title = "Topic " + std::to_string(topic.context);
        }
        if (!seen_.insert(topic.context).second) {
            note(lineNo,
                 "topic " + std::to_string(topic.context) + " is there twice; the first is kept");
            return bodyEnd;
        }
        for (JumpSeen& jump : jumps) jump.topic = topic.context;
        jumps_.insert(jumps_.end(), jumps.begin(), jumps.end());
        file_.topics.push_back(std::move(topic));
        return bodyEnd;
    }

    void readBody(const std::vector<std::string>& lines, std::size_t from, std::size_t to,
                  Topic& topic, std::vector<JumpSeen>& jumps) {
        Block current;
        std::string text;
        bool open = false;
        int blockLine = 0;
        auto flush = [&] {
            if (open && !trim(text).empty()) {
                current.spans = parseInline(trim(text));
                for (const Span& span : current.spans) {
                    if (span.jump) jumps.push_back(JumpSeen{0, *span.jump, blockLine});
                }
                topic.blocks.push_back(current);
            }
            open = false;
            text.clear();
            current = Block{};
        };
        for (std::size_t i = from; i < to; ++i) {
            const std::string& raw = lines[i];
            std::string line = trim(raw);
            if (line.empty()) {
                flush();
                continue;
            }
            if (line[0] == ';') continue;
            BlockKind kind;
            int number = 0;
            std::string rest;
            bool indented = raw[0] == ' ' || raw[0] == '\t';
            int lineNo = static_cast<int>(i) + 1;
            if (startsWith(line, "# ")) {
                flush();
                blockLine = lineNo;
                current.kind = BlockKind::Heading;
                text = line.substr(2);
                open = true;
                flush();
            } else if (!indented && listItem(line, kind, number, rest)) {
                flush();
                blockLine = lineNo;
                current.kind = kind;
                current.number = number;
                text = rest;
                open = true;
            } else {
                bool inItem =
                    current.kind == BlockKind::Bullet || current.kind == BlockKind::Numbered;
                if (open && inItem && !indented) flush();  // a plain line after a list item
                if (!open) blockLine = lineNo;
                if (open) text += ' ';
                text += line;
                open = true;
            }
        }
        flush();
    }

    void checkJumps() {
        for (const JumpSeen& jump : jumps_) {
            if (seen_.count(jump.target)) continue;
            note(jump.line, "topic " + std::to_string(jump.topic) + " jumps to topic " +
                                std::to_string(jump.target) + ", which the file does not have");
        }
    }

    std::vector<Problem>& problems_;
    HelpFile file_;
    std::set<std::uint32_t> seen_;  // the contexts of the topics kept
    std::vector<JumpSeen> jumps_;   // in the topics kept
};

}  // namespace

const Topic* HelpFile::find(std::uint32_t context) const {
    for (const Topic& t : topics) {
        if (t.context == context) return &t;
    }
    return nullptr;
}

const Topic* HelpFile::contentsTopic() const {
    if (const Topic* t = find(contents)) return t;
    return topics.empty() ? nullptr : &topics.front();
}

std::vector<Span> parseInline(const std::string& text) {
    MarkedText marked(text);
    MarkFinder emphasisEnd(marked, "*"), strongEnd(marked, "**"), jumpMiddle(marked, "]("),
        jumpEnd(marked, ")");
    std::size_t targetClose = std::string::npos;
    std::optional<std::uint32_t> target;  // of the jump whose "](" is at targetClose
    std::vector<Span> spans;
    Span current;
    auto push = [&] {
        if (!current.text.empty()) spans.push_back(current);
        current = Span{};
    };
    std::size_t i = 0;
    while (i < marked.size()) {
        if (marked.isMark(i, '*')) {
            bool strong = marked.isMark(i + 1, '*');
            std::size_t length = strong ? 2 : 1;
            std::size_t end = strong ? strongEnd.from(i + 2) : emphasisEnd.from(i + 1);
            if (end != std::string::npos && end > i + length) {
                push();
                current.text = marked.text(i + length, end);
                current.style = strong ? SpanStyle::Strong : SpanStyle::Emphasis;
                push();
                i = end + length;
                continue;
            }
        }
        if (marked.isMark(i, '[')) {
            std::size_t close = jumpMiddle.from(i + 1);
            std::size_t end = close == std::string::npos ? close : jumpEnd.from(close + 2);
            if (end != std::string::npos && close != targetClose) {
                // Every "[" before one "](" shares its target: it is read once.
                target = parseContext(marked.text(close + 2, end));
                targetClose = close;
            }
            if (end != std::string::npos && target) {
                std::string shown = marked.text(i + 1, close);
                if (!trim(shown).empty()) {
                    push();
                    current.text = std::move(shown);
                    current.jump = *target;
                    push();
                    i = end + 1;
                    continue;
                }
            }
        }
        std::size_t plain = marked.nextMarkCandidate(i + 1);
        current.text += marked.text(i, plain);
        i = plain;
    }
    push();
    return spans;
}

HelpFile parseHelpFile(const std::string& text, std::vector<Problem>& problems) {
    return Reader(problems).read(text);
}

}  // namespace help
