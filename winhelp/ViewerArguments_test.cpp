#include "ViewerArguments.h"

#include <gtest/gtest.h>

namespace help {
namespace {

TEST(ViewerArguments, WhatTheCommandLineSays) {
    struct Case {
        std::vector<std::string> words;
        std::string file;
        std::optional<std::uint32_t> context;
        std::optional<std::string> keyword;
    } cases[] = {
        {{"Terlix.hlp"}, "Terlix.hlp", std::nullopt, std::nullopt},
        {{"C:\\Q\\Terlix.hlp", "100"}, "C:\\Q\\Terlix.hlp", 100u, std::nullopt},
        {{"a.hlp", "4294967295"}, "a.hlp", 4294967295u, std::nullopt},
        {{"-k", "map", "a.hlp"}, "a.hlp", std::nullopt, "map"},
    };
    for (const Case& c : cases) {
        auto parsed = parseViewerArguments(c.words);
        ASSERT_TRUE(std::holds_alternative<ViewerArguments>(parsed)) << c.words[0];
        const ViewerArguments& a = std::get<ViewerArguments>(parsed);
        EXPECT_EQ(a.file, c.file);
        EXPECT_EQ(a.context, c.context);
        EXPECT_EQ(a.keyword, c.keyword);
    }
}

TEST(ViewerArguments, WhatIsWrongWithACommandLine) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{}, "no help file"},
        {{"-k"}, "needs a keyword"},
        {{"-k", "map"}, "no help file"},
        {{"a.hlp", "ten"}, "\"ten\" is not a number"},
        {{"a.hlp", "-1"}, "is not a number"},
        {{"a.hlp", "4294967296"}, "is not a number"},
        {{"a.hlp", "1", "2"}, "\"2\" is one argument too many"},
        {{"-k", "map", "a.hlp", "3"}, "cannot both"},
    };
    for (const Case& c : cases) {
        auto parsed = parseViewerArguments(c.words);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

}  // namespace
}  // namespace help
