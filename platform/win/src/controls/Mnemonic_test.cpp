#include "controls/Mnemonic.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(Mnemonic, IsTheCharacterAfterASingleAmpersandInEitherCase) {
    struct Case {
        const char* label;
        char typed;
        bool matches;
    } cases[] = {
        {"&Yes", 'y', true},
        {"&Yes", 'Y', true},
        {"&Yes", 'e', false},
        {"&&Yes", 'y', false},       // a literal '&'
        {"Fish && &Chips", 'c', true},
        {"Yes&", 'y', false},        // nothing after the '&'
        {"Yes", 'y', false},
        {"&\xC9tat", '\xE9', true},  // Windows-1252 letters fold too: E acute
        {"&\xE9tat", '\xC9', true},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesMnemonic(c.label, c.typed), c.matches) << c.label;
}

}  // namespace
}  // namespace controls
