#include "backend/sdl/Cp1252.h"

#include <gtest/gtest.h>

namespace win::sdl {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), all);
}

struct Case {
    const char* name;
    std::string cp1252;
    std::string utf8;
};

TEST(Cp1252, ConvertsToUtf8) {
    const Case cases[] = {
        {"ascii", "Ohio", "Ohio"},
        {"latin-1 range", "Bogot\xE1", "Bogot\xC3\xA1"},
        {"euro, three bytes", "\x80", "\xE2\x82\xAC"},
        {"curly quotes", "\x93hi\x94", "\xE2\x80\x9Chi\xE2\x80\x9D"},
        {"trade mark", "\x99", "\xE2\x84\xA2"},
        {"undefined byte keeps its value", "\x81", "\xC2\x81"},
        {"no-break space", "\xA0", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8FromCp1252(c.cp1252), c.utf8);
    }
}

TEST(Cp1252, ConvertsFromUtf8DroppingWhatItCannotShow) {
    const Case cases[] = {
        {"ascii", "Iowa", "Iowa"},
        {"accented", "M\xE9xico", "M\xC3\xA9xico"},
        {"em dash", "a\x97z", "a\xE2\x80\x94z"},
        {"Greek is dropped", "ab", "a\xCE\xB1\x62"},
        {"emoji is dropped", "ok", "o\xF0\x9F\x98\x80k"},
        {"stray continuation byte", "ab", "a\x80\x62"},
        {"sequence cut short keeps the next character", "aZ", "a\xE2\x82Z"},
        {"sequence cut at the end", "a", "a\xE2\x82"},
        {"overlong slash", "", "\xC0\xAF"},
        {"surrogate", "", "\xED\xA0\x80"},
        {"beyond the last code point", "", "\xF4\x90\x80\x80"},
        {"invalid lead byte", "x", "\xFFx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252FromUtf8(c.utf8), c.cp1252);
    }
}

}  // namespace
}  // namespace win::sdl
