#include "TopicLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace help {
namespace {

// Every character 10 pixels wide; body lines 16 high, headings 20, titles 24.
class FixedPitch : public TextMeasurer {
public:
    int width(TextStyle, std::string_view text) override {
        return 10 * static_cast<int>(text.size());
    }
    FontMetrics metrics(TextStyle style) override {
        switch (style) {
            case TextStyle::Heading: return {20, 15};
            case TextStyle::Title: return {24, 18};
            default: return {16, 12};
        }
    }
};

std::vector<Block> blocksOf(const std::string& body) {
    std::vector<Problem> problems;
    HelpFile file = parseHelpFile("VANDOMAR HELP 1\n@topic 1\ntitle: T\n\n" + body, problems);
    return file.topics.at(0).blocks;
}

struct Shown {
    std::string text;
    int x, y;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> runsOf(const TopicLayout& layout) {
    std::vector<Shown> out;
    for (const PlacedRun& r : layout.runs) out.push_back(Shown{r.text, r.x, r.y});
    return out;
}

void PrintTo(const Shown& r, std::ostream* os) {
    *os << "{\"" << r.text << "\", " << r.x << ", " << r.y << "}";
}

TEST(TopicLayout, LinesBreakAtBlanksAndWordsTooLongForALineBreakInside) {
    FixedPitch pitch;
    struct Case {
        const char* body;
        int width;
        std::vector<Shown> runs;
        int height;
    } cases[] = {
        {"aaa bbb ccc ddd", 75, {{"aaa bbb", 0, 0}, {"ccc ddd", 0, 16}}, 32},
        {"aaa bbb", 70, {{"aaa bbb", 0, 0}}, 16},
        {"aaa   bbb", 200, {{"aaa bbb", 0, 0}}, 16},
        {"abcdefghij", 35, {{"abc", 0, 0}, {"def", 0, 16}, {"ghi", 0, 32}, {"j", 0, 48}}, 64},
        {"x abcdefghij",
         35,
         {{"x", 0, 0}, {"abc", 0, 16}, {"def", 0, 32}, {"ghi", 0, 48}, {"j", 0, 64}},
         80},
        // A jump and the mark after it are one word and move to the next line together.
        {"aaaaaa [map](1)!", 100, {{"aaaaaa", 0, 0}, {"map", 0, 16}, {"!", 30, 16}}, 32},
        {"a *b* **c**", 200, {{"a ", 0, 0}, {"b", 20, 0}, {" ", 30, 0}, {"c", 40, 0}}, 16},
        {"abc", 0, {{"a", 0, 0}, {"b", 0, 16}, {"c", 0, 32}}, 48},
    };
    for (const Case& c : cases) {
        TopicLayout layout = layoutBlocks(blocksOf(c.body), c.width, pitch);
        EXPECT_EQ(runsOf(layout), c.runs) << c.body << " at " << c.width;
        EXPECT_EQ(layout.height, c.height) << c.body << " at " << c.width;
    }
}

TEST(TopicLayout, AJumpOverTwoLinesHasABoxOnEach) {
    FixedPitch pitch;
    TopicLayout layout = layoutBlocks(blocksOf("see [the big map](120) now"), 80, pitch);
    ASSERT_EQ(layout.jumps.size(), 1u);
    EXPECT_EQ(layout.jumps[0].context, 120u);
    ASSERT_EQ(layout.jumps[0].boxes.size(), 2u);
    Box first = layout.jumps[0].boxes[0], second = layout.jumps[0].boxes[1];
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int>{40, 0, 70, 16}));
    EXPECT_EQ((std::vector<int>{second.left, second.top, second.right, second.bottom}),
              (std::vector<int>{0, 16, 70, 32}));
    EXPECT_EQ(layout.jumpAt(45, 5), 0);
    EXPECT_EQ(layout.jumpAt(5, 20), 0);
    EXPECT_EQ(layout.jumpAt(35, 5), -1) << "the blank before the jump is not part of it";
    EXPECT_EQ(layout.jumpAt(5, 40), -1);
    Box all = layout.bounds(0);
    EXPECT_EQ((std::vector<int>{all.left, all.top, all.right, all.bottom}),
              (std::vector<int>{0, 0, 70, 32}));
}

TEST(TopicLayout, RunsOfALineShareItsBaseline) {
    FixedPitch pitch;
    TopicLayout layout = layoutBlocks(blocksOf("# Go [there](5)"), 400, pitch);
    EXPECT_EQ(runsOf(layout), (std::vector<Shown>{{"Go ", 0, 0}, {"there", 30, 3}}))
        << "a body-sized jump in a heading sits on the heading's baseline (ascent 15 against 12)";
    EXPECT_EQ(layout.height, 20 + LayoutSpacing{}.headingGapBelow);
}

TEST(TopicLayout, ListsAreIndentedWithTheirMarkersOnTheFirstLine) {
    FixedPitch pitch;
    LayoutSpacing spacing;
    spacing.listIndent = 40;
    spacing.bulletOffset = 8;
    TopicLayout layout =
        layoutBlocks(blocksOf("Intro.\n- aaa bbb\n  ccc\n3. ddd\n"), 110, pitch, spacing);
    // Intro at 0; the bullet item 7 below it, wrapped at 110 - 40 = 70; the numbered item 3 below.
    EXPECT_EQ(runsOf(layout), (std::vector<Shown>{{"Intro.", 0, 0},
                                                  {"\x95", 8, 23},
                                                  {"aaa bbb", 40, 23},
                                                  {"ccc", 40, 39},
                                                  {"3.", 14, 58},
                                                  {"ddd", 40, 58}}));
    EXPECT_EQ(layout.height, 74);
}

TEST(TopicLayout, ANumberWiderThanTheIndentMovesItsItemsTextPastIt) {
    FixedPitch pitch;
    LayoutSpacing spacing;
    spacing.listIndent = 40;
    struct Case {
        const char* body;
        std::vector<Shown> runs;
    } cases[] = {
        {"3. ddd", {{"3.", 14, 0}, {"ddd", 40, 0}}},
        {"99. ddd", {{"99.", 4, 0}, {"ddd", 40, 0}}},
        // "9999." is 50 wide: the text starts 6 after it, on every line of the item.
        {"9999. ddd eee", {{"9999.", 0, 0}, {"ddd", 56, 0}, {"eee", 56, 16}}},
    };
    for (const Case& c : cases) {
        TopicLayout layout = layoutBlocks(blocksOf(c.body), 110, pitch, spacing);
        EXPECT_EQ(runsOf(layout), c.runs) << c.body;
    }
}

TEST(TopicLayout, HeadingsStandApartFromTheParagraphsAroundThem) {
    FixedPitch pitch;
    LayoutSpacing s;
    TopicLayout layout = layoutBlocks(blocksOf("One.\n\n# Two\nThree.\n"), 400, pitch, s);
    int headingTop = 16 + s.headingGapAbove;
    int afterHeading = headingTop + 20 + s.headingGapBelow + s.paragraphGap;
    EXPECT_EQ(
        runsOf(layout),
        (std::vector<Shown>{{"One.", 0, 0}, {"Two", 0, headingTop}, {"Three.", 0, afterHeading}}));
}

TEST(TopicLayout, TheTitleWrapsInItsOwnStyle) {
    FixedPitch pitch;
    TopicLayout layout = layoutTitle("Welcome to Vandomar", 100, pitch);
    EXPECT_EQ(runsOf(layout), (std::vector<Shown>{{"Welcome to", 0, 0}, {"Vandomar", 0, 24}}));
    EXPECT_EQ(layout.runs[0].style, TextStyle::Title);
    EXPECT_EQ(layout.height, 48);
}

// The source text of a block with its blanks folded, as the layout shows it.
std::string shownText(const Block& block) {
    std::string all;
    for (const Span& s : block.spans) all += s.text;
    std::string folded;
    for (char c : all) {
        bool blank = c == ' ' || c == '\t';
        if (blank && (folded.empty() || folded.back() == ' ')) continue;
        folded += blank ? ' ' : c;
    }
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

// The text a layout of one block shows, its lines joined by blanks, without an item's marker.
std::string laidOutText(const TopicLayout& layout, const Block& block) {
    std::string text;
    int lastTop = -1;
    bool item = block.kind == BlockKind::Bullet || block.kind == BlockKind::Numbered;
    for (std::size_t i = item ? 1 : 0; i < layout.runs.size(); ++i) {
        const PlacedRun& r = layout.runs[i];
        if (!text.empty() && r.lineTop != lastTop) text += ' ';
        text += r.text;
        lastTop = r.lineTop;
    }
    return text;
}

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Over the quiz's whole help file at many widths: nothing is lost or doubled, nothing but a
// single character reaches past the width, and every jump is placed.
TEST(TopicLayout, TheQuizHelpLosesNothingAtAnyWidth) {
    std::ifstream in(TERLIX_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(in) << TERLIX_HELP_FILE;
    std::stringstream source;
    source << in.rdbuf();
    std::vector<Problem> problems;
    HelpFile file = parseHelpFile(source.str(), problems);
    ASSERT_FALSE(file.topics.empty());
    FixedPitch pitch;
    for (int width : {60, 123, 250, 397, 640}) {
        for (const Topic& topic : file.topics) {
            for (const Block& block : topic.blocks) {
                TopicLayout layout = layoutBlocks({block}, width, pitch);
                std::string expected = shownText(block), shown = laidOutText(layout, block);
                // Narrow widths break long words inside, which adds blanks between the pieces.
                EXPECT_EQ(withoutBlanks(shown), withoutBlanks(expected))
                    << topic.context << " at " << width;
                if (width >= 250) {
                    EXPECT_EQ(shown, expected) << topic.context << " at " << width;
                }
                std::size_t jumps = 0;
                for (const Span& s : block.spans) jumps += s.jump ? 1 : 0;
                EXPECT_EQ(layout.jumps.size(), jumps) << topic.context;
                for (const PlacedJump& j : layout.jumps)
                    EXPECT_FALSE(j.boxes.empty()) << topic.context;
                for (const PlacedRun& r : layout.runs) {
                    EXPECT_TRUE(r.x + r.width <= width || r.text.size() == 1)
                        << topic.context << " at " << width << ": \"" << r.text << "\"";
                }
            }
        }
    }
}

}  // namespace
}  // namespace help
