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
        // a literal '&'
        {"&&Yes", 'y', false},
        {"Fish && &Chips", 'c', true},
        // nothing after the '&'
        {"Yes&", 'y', false},
        {"Yes", 'y', false},
        // Windows-1252 letters fold too: E acute
        {"&\xC9tat", '\xE9', true},
        {"&\xE9tat", '\xC9', true},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesMnemonic(c.label, c.typed), c.matches) << c.label;
}

}  // namespace
}  // namespace controls
