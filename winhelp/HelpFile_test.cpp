#include "HelpFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace help {
namespace {

std::string sample() {
    return "VANDOMAR HELP 1\n"
           "title: Sample Help\n"
           "contents: 200\n"
           "\n"
           "@topic 100\n"
           "title: First\n"
           "keywords: map; clicking ;  \n"
           "\n"
           "One line\n"
           "and the next.\n"
           "\n"
           "# Heading\n"
           "- bullet one\n"
           "  continued\n"
           "- bullet two\n"
           "3. third\n"
           "After the list.\n"
           "\n"
           "@topic 200\n"
           "title: Second\n"
           "\n"
           "Go [back](100).\n";
}

TEST(HelpFile, ReadsHeaderTopicsKeywordsAndBlocks) {
    std::vector<Problem> problems;
    HelpFile file = parseHelpFile(sample(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(file.title, "Sample Help");
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.contentsTopic()->context, 200u);
    const Topic& first = file.topics[0];
    EXPECT_EQ(first.title, "First");
    EXPECT_EQ(first.keywords, (std::vector<std::string>{"map", "clicking"}));
    ASSERT_EQ(first.blocks.size(), 6u);
    EXPECT_EQ(first.blocks[0].kind, BlockKind::Paragraph);
    EXPECT_EQ(first.blocks[0].spans[0].text, "One line and the next.");
    EXPECT_EQ(first.blocks[1].kind, BlockKind::Heading);
    EXPECT_EQ(first.blocks[2].kind, BlockKind::Bullet);
    EXPECT_EQ(first.blocks[2].spans[0].text, "bullet one continued");
    EXPECT_EQ(first.blocks[4].kind, BlockKind::Numbered);
    EXPECT_EQ(first.blocks[4].number, 3);
    EXPECT_EQ(first.blocks[5].kind, BlockKind::Paragraph);
    EXPECT_EQ(first.blocks[5].spans[0].text, "After the list.");
}

TEST(HelpFile, InlineMarks) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, SpanStyle>> spans;
        std::optional<std::uint32_t> jumpOfSecond;
    } cases[] = {
        {"plain", {{"plain", SpanStyle::Plain}}, std::nullopt},
        {"a *b* c",
         {{"a ", SpanStyle::Plain}, {"b", SpanStyle::Emphasis}, {" c", SpanStyle::Plain}},
         std::nullopt},
        {"a **b**", {{"a ", SpanStyle::Plain}, {"b", SpanStyle::Strong}}, std::nullopt},
        {"see [the map](120)!",
         {{"see ", SpanStyle::Plain}, {"the map", SpanStyle::Plain}, {"!", SpanStyle::Plain}},
         120},
        {"an *open mark", {{"an *open mark", SpanStyle::Plain}}, std::nullopt},
        {"[no target](x)", {{"[no target](x)", SpanStyle::Plain}}, std::nullopt},
        {"\\*not\\* \\[this\\]", {{"*not* [this]", SpanStyle::Plain}}, std::nullopt},
        // A mark's text takes escapes too, and an escaped character never closes the mark.
        {"a *b\\*c*", {{"a ", SpanStyle::Plain}, {"b*c", SpanStyle::Emphasis}}, std::nullopt},
        {"a **b\\*\\*c**", {{"a ", SpanStyle::Plain}, {"b**c", SpanStyle::Strong}}, std::nullopt},
        {"see [a\\]b](5)", {{"see ", SpanStyle::Plain}, {"a]b", SpanStyle::Plain}}, 5},
        {"[a\\](5)", {{"[a](5)", SpanStyle::Plain}}, std::nullopt},
        {"\\\\*b*", {{"\\", SpanStyle::Plain}, {"b", SpanStyle::Emphasis}}, std::nullopt},
        // A jump needs text to show, or it could be chosen but not seen.
        {"go [ ](5)", {{"go [ ](5)", SpanStyle::Plain}}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<Span> spans = parseInline(c.text);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].first) << c.text;
            EXPECT_EQ(spans[i].style, c.spans[i].second) << c.text;
        }
        if (spans.size() > 1) {
            EXPECT_EQ(spans[1].jump, c.jumpOfSecond) << c.text;
        }
    }
}

TEST(HelpFile, DamagedFilesYieldWhatIsSoundAndSayWhatIsNot) {
    struct Case {
        const char* text;
        std::size_t topics;
        const char* problem;
    } cases[] = {
        {"", 0, "does not start with"},
        {"VANDOMAR HELP 1\nnonsense\n@topic 1\ntitle: A\n", 1, "not a header line"},
        {"VANDOMAR HELP 1\n@topic one\ntitle: A\n\nbody\n@topic 2\ntitle: B\n", 1,
         "is not a number"},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n@topic 1\ntitle: B\n", 1, "there twice"},
        {"VANDOMAR HELP 1\n@topic 1\n\nGo [away](9).\n", 1, "has no title"},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n\nGo [away](9).\n", 1, "does not have"},
        {"VANDOMAR HELP 1\ncontents: many\n@topic 5\ntitle: A\n", 1, "contents context"},
        {"VANDOMAR HELP 1\n@topic 99999999999\ntitle: A\n", 0, "is not a number"},
        {"VANDOMAR HELP 1\ncontents: 7\n@topic 5\ntitle: A\n", 1,
         "contents topic 7 is not in the file"},
    };
    for (const Case& c : cases) {
        std::vector<Problem> problems;
        HelpFile file = parseHelpFile(c.text, problems);
        EXPECT_EQ(file.topics.size(), c.topics) << c.text;
        bool found = false;
        for (const Problem& p : problems)
            found = found || p.message.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.text;
    }
}

TEST(HelpFile, AProblemNamesTheLineItStandsOn) {
    struct Case {
        const char* text;
        const char* problem;
        int line;
    } cases[] = {
        {"VANDOMAR HELP 1\nnonsense\n@topic 1\ntitle: A\n", "not a header line", 2},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n@topic 1\ntitle: B\n", "there twice", 4},
        // A jump to a topic that is not there: the line its paragraph, item or heading starts on.
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n\nFirst.\n\nGo\n[away](9).\n", "jumps to topic 9",
         7},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n\n- one\n- two [x](9)\n", "jumps to topic 9", 6},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n\n# [x](9)\n", "jumps to topic 9", 5},
        {"VANDOMAR HELP 1\n@topic 1\ntitle: A\n[x](9)\n", "jumps to topic 9", 4},
    };
    for (const Case& c : cases) {
        std::vector<Problem> problems;
        parseHelpFile(c.text, problems);
        auto found = std::find_if(problems.begin(), problems.end(), [&](const Problem& p) {
            return p.message.find(c.problem) != std::string::npos;
        });
        ASSERT_NE(found, problems.end()) << c.text;
        EXPECT_EQ(found->line, c.line) << c.text;
    }
}

TEST(HelpFile, AContentsTopicThatIsNotThereGivesWayToTheFirst) {
    std::vector<Problem> problems;
    HelpFile file = parseHelpFile(
        "VANDOMAR HELP 1\ncontents: 7\n\n@topic 5\ntitle: A\n@topic 6\ntitle: B\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(file.contents, 5u);
}

TEST(HelpFile, FirstTopicIsTheContentsWithoutAHeaderAndCrLfReadsLikeLf) {
    std::vector<Problem> problems;
    HelpFile file =
        parseHelpFile("VANDOMAR HELP 1\r\n@topic 7\r\ntitle: Seven\r\n\r\nText.\r\n", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_NE(file.contentsTopic(), nullptr);
    EXPECT_EQ(file.contentsTopic()->context, 7u);
    EXPECT_EQ(file.topics[0].title, "Seven");
    EXPECT_EQ(file.topics[0].blocks[0].spans[0].text, "Text.");
    EXPECT_EQ(file.find(8), nullptr);
}

}  // namespace
}  // namespace help
