#include "TopicLayout.h"

#include <algorithm>

namespace help {

namespace {

constexpr const char* kBullet = "\x95";  // Windows-1252
constexpr int kNumberGap = 6;            // between a number's dot and the item's text

// Text of one style and one jump, either without a blank or a single blank.
struct Piece {
    std::string text;
    TextStyle style = TextStyle::Body;
    int jump = -1;
};

// What a line may not be broken inside, and the blank before it.
struct Word {
    std::vector<Piece> parts;
    bool blankBefore = false;
    Piece blank;
};

TextStyle styleOf(const Span& span, TextStyle base) {
    if (span.jump) return TextStyle::Jump;
    switch (span.style) {
        case SpanStyle::Emphasis: return base == TextStyle::Body ? TextStyle::Emphasis : base;
        case SpanStyle::Strong: return base == TextStyle::Body ? TextStyle::Strong : base;
        case SpanStyle::Plain: break;
    }
    return base;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts a block's spans into words; each span with a jump becomes a jump of `layout`.
std::vector<Word> wordsOf(const std::vector<Span>& spans, TextStyle base, TopicLayout& layout) {
    std::vector<Word> words;
    Word current;
    bool blankPending = false;
    Piece blank;
    for (const Span& span : spans) {
        TextStyle style = styleOf(span, base);
        int jump = -1;
        if (span.jump) {
            jump = static_cast<int>(layout.jumps.size());
            layout.jumps.push_back(PlacedJump{*span.jump, {}});
        }
        std::size_t i = 0;
        while (i < span.text.size()) {
            std::size_t end = i;
            bool blanks = isBlank(span.text[i]);
            while (end < span.text.size() && isBlank(span.text[end]) == blanks) ++end;
            if (blanks) {
                if (!current.parts.empty()) words.push_back(std::move(current));
                current = Word{};
                blankPending = true;
                blank = Piece{" ", style, jump};
            } else {
                if (current.parts.empty()) {
                    current.blankBefore = blankPending && !words.empty();
                    current.blank = blank;
                    blankPending = false;
                }
                std::string text = span.text.substr(i, end - i);
                if (!current.parts.empty() && current.parts.back().style == style &&
                    current.parts.back().jump == jump) {
                    current.parts.back().text += text;
                } else {
                    current.parts.push_back(Piece{std::move(text), style, jump});
                }
            }
            i = end;
        }
    }
    if (!current.parts.empty()) words.push_back(std::move(current));
    return words;
}

// Sets words into lines between `left` and `right`, from `top` down.
class LineSetter {
public:
    LineSetter(TextMeasurer& measurer, TopicLayout& out, TextStyle base, int left, int right,
               int top)
        : measurer_(measurer),
          out_(out),
          base_(base),
          left_(left),
          right_(std::max(right, left + 1)),
          x_(left),
          top_(top) {}

    void place(const Word& word) {
        int wordWidth = 0;
        for (const Piece& part : word.parts) wordWidth += measurer_.width(part.style, part.text);
        int blankWidth =
            word.blankBefore && !line_.empty() ? measurer_.width(word.blank.style, " ") : 0;
        if (!line_.empty() && x_ + blankWidth + wordWidth > right_) {
            endLine();
            blankWidth = 0;
        }
        if (line_.empty() && wordWidth > right_ - left_) {
            breakInside(word);
            return;
        }
        if (blankWidth > 0) append(word.blank);
        for (const Piece& part : word.parts) append(part);
    }

    // Ends the last line; returns the bottom of the text.
    int finish() {
        endLine();
        return top_;
    }

    int firstLineTop() const { return firstTop_; }
    int firstLineAscent() const { return firstAscent_; }

private:
    // A word wider than the line: as many characters on each line as fit, at least one.
    void breakInside(const Word& word) {
        for (const Piece& part : word.parts) {
            for (char c : part.text) {
                std::string one(1, c);
                if (!line_.empty() && x_ + measurer_.width(part.style, one) > right_) endLine();
                append(Piece{one, part.style, part.jump});
            }
        }
    }

    void append(const Piece& piece) {
        if (!line_.empty() && line_.back().style == piece.style &&
            line_.back().jump == piece.jump) {
            PlacedRun& last = line_.back();
            last.text += piece.text;
            last.width = measurer_.width(last.style, last.text);
            x_ = last.x + last.width;
            return;
        }
        PlacedRun run;
        run.text = piece.text;
        run.style = piece.style;
        run.jump = piece.jump;
        run.x = x_;
        run.width = measurer_.width(piece.style, piece.text);
        x_ += run.width;
        line_.push_back(std::move(run));
    }

    void endLine() {
        if (line_.empty()) return;
        FontMetrics line = measurer_.metrics(base_);
        int descent = line.height - line.ascent;
        for (const PlacedRun& run : line_) {
            FontMetrics m = measurer_.metrics(run.style);
            line.ascent = std::max(line.ascent, m.ascent);
            descent = std::max(descent, m.height - m.ascent);
        }
        int bottom = top_ + line.ascent + descent;
        if (firstTop_ < 0) {
            firstTop_ = top_;
            firstAscent_ = line.ascent;
        }
        for (PlacedRun& run : line_) {
            run.y = top_ + line.ascent - measurer_.metrics(run.style).ascent;
            run.lineTop = top_;
            run.lineBottom = bottom;
            if (run.jump >= 0)
                out_.jumps[run.jump].boxes.push_back(Box{run.x, top_, run.x + run.width, bottom});
            out_.runs.push_back(std::move(run));
        }
        line_.clear();
        x_ = left_;
        top_ = bottom;
    }

    TextMeasurer& measurer_;
    TopicLayout& out_;
    TextStyle base_;
    int left_;
    int right_;
    int x_;
    int top_;
    int firstTop_ = -1;
    int firstAscent_ = 0;
    std::vector<PlacedRun> line_;
};

bool isItem(BlockKind kind) { return kind == BlockKind::Bullet || kind == BlockKind::Numbered; }

int gapBefore(const Block& block, const Block* previous, const LayoutSpacing& spacing) {
    if (!previous) return 0;
    if (block.kind == BlockKind::Heading) return spacing.headingGapAbove;
    if (isItem(block.kind) && isItem(previous->kind)) return spacing.itemGap;
    return spacing.paragraphGap;
}

std::string markerText(const Block& block) {
    return block.kind == BlockKind::Bullet ? kBullet : std::to_string(block.number) + ".";
}

// Where an item's text starts: at the list's indent, or past a number too wide for it.
int itemIndent(const Block& block, TextMeasurer& measurer, const LayoutSpacing& spacing) {
    if (block.kind != BlockKind::Numbered) return spacing.listIndent;
    return std::max(spacing.listIndent,
                    measurer.width(TextStyle::Body, markerText(block)) + kNumberGap);
}

// The bullet or number of an item, on its first line's baseline; a number ends kNumberGap
// before the item's text at `indent`.
PlacedRun markerOf(const Block& block, int indent, const LineSetter& setter, TextMeasurer& measurer,
                   const LayoutSpacing& spacing) {
    PlacedRun marker;
    marker.text = markerText(block);
    marker.width = measurer.width(TextStyle::Body, marker.text);
    marker.x = block.kind == BlockKind::Bullet ? spacing.bulletOffset
                                               : std::max(0, indent - kNumberGap - marker.width);
    FontMetrics body = measurer.metrics(TextStyle::Body);
    marker.y = setter.firstLineTop() + setter.firstLineAscent() - body.ascent;
    marker.lineTop = setter.firstLineTop();
    marker.lineBottom = marker.y + body.height;
    return marker;
}

}  // namespace

int TopicLayout::jumpAt(int x, int y) const {
    for (std::size_t j = 0; j < jumps.size(); ++j) {
        for (const Box& box : jumps[j].boxes) {
            if (box.contains(x, y)) return static_cast<int>(j);
        }
    }
    return -1;
}

Box TopicLayout::bounds(int jump) const {
    const std::vector<Box>& boxes = jumps.at(static_cast<std::size_t>(jump)).boxes;
    if (boxes.empty()) return {};
    Box all = boxes.front();
    for (const Box& b : boxes) {
        all.left = std::min(all.left, b.left);
        all.top = std::min(all.top, b.top);
        all.right = std::max(all.right, b.right);
        all.bottom = std::max(all.bottom, b.bottom);
    }
    return all;
}

TopicLayout layoutBlocks(const std::vector<Block>& blocks, int width, TextMeasurer& measurer,
                         const LayoutSpacing& spacing) {
    TopicLayout layout;
    int y = 0;
    const Block* previous = nullptr;
    for (const Block& block : blocks) {
        y += gapBefore(block, previous, spacing);
        TextStyle base = block.kind == BlockKind::Heading ? TextStyle::Heading : TextStyle::Body;
        int left = isItem(block.kind) ? itemIndent(block, measurer, spacing) : 0;
        std::size_t firstRun = layout.runs.size();
        LineSetter setter(measurer, layout, base, left, width, y);
        for (const Word& word : wordsOf(block.spans, base, layout)) setter.place(word);
        y = setter.finish();
        if (isItem(block.kind) && setter.firstLineTop() >= 0) {
            layout.runs.insert(layout.runs.begin() + static_cast<std::ptrdiff_t>(firstRun),
                               markerOf(block, left, setter, measurer, spacing));
        }
        if (block.kind == BlockKind::Heading) y += spacing.headingGapBelow;
        previous = &block;
    }
    layout.height = y;
    return layout;
}

TopicLayout layoutTitle(const std::string& title, int width, TextMeasurer& measurer) {
    TopicLayout layout;
    LineSetter setter(measurer, layout, TextStyle::Title, 0, width, 0);
    for (const Word& word :
         wordsOf({Span{title, SpanStyle::Plain, std::nullopt}}, TextStyle::Title, layout)) {
        setter.place(word);
    }
    layout.height = setter.finish();
    return layout;
}

}  // namespace help
