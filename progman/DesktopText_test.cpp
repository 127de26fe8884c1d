#include "DesktopText.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

TEST(DesktopTextTest, EveryWindows1252ByteComesBackFromUtf8) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string utf8 = utf8FromAnsi(all);
    EXPECT_EQ(utf8FromAnsi("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(ansiFromUtf8(utf8), all);
}

TEST(DesktopTextTest, Utf8WithoutAWindows1252MeaningIsRefused) {
    for (const char* text :
         {"\xf0\x9f\x98\x80", "\xe4\xb8\xad", "\xc3", "\xc0\xaf", "\x80", "\xed\xa0\x80"}) {
        EXPECT_FALSE(ansiFromUtf8(text)) << text;
    }
}

TEST(DesktopTextTest, ExecArgumentsAreQuotedWhereADesktopWouldSplitOrExpandThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"C:\\DIR", "\"C:\\\\DIR\""},
        {"$HOME", "\"\\$HOME\""},
        {"`id`", "\"\\`id\\`\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a;b|c&d", "\"a;b|c&d\""},
        {"100%", "100%%"},
        {"50% off", "\"50%% off\""},
        {"it's", "\"it's\""},
    };
    for (const auto& [argument, written] : cases)
        EXPECT_EQ(execArgument(argument), written) << argument;
}

TEST(DesktopTextTest, TheExecLineIsThenEscapedAsAString) {
    EXPECT_EQ(execLine({"/bin/launch", "--command", "C:\\DIR\\X.EXE a"}),
              "/bin/launch --command \"C:\\\\\\\\DIR\\\\\\\\X.EXE a\"");
    EXPECT_EQ(desktopString(" lead\\and\ttab"), "\\slead\\\\and\\ttab");
}

}  // namespace
}  // namespace progman
