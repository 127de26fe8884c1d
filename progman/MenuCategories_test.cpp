/*
 * Checks menuCategories against a table of texts: an accepted one must come back with a ';' after
 * its last name, a refused one must leave a message.
 */
#include "MenuCategories.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

TEST(MenuCategories, RegisteredNamesAndExtensionsMakeAListAndAnythingElseIsRefused) {
    struct Case {
        const char* given;
        const char* list;  // nullptr: refused
    } cases[] = {
        {"Education;Geography;", "Education;Geography;"},
        {"Education;Geography", "Education;Geography;"},
        {"Utility", "Utility;"},
        {"Game;X-Vandomar-Quiz;", "Game;X-Vandomar-Quiz;"},
        {"AudioVideo;Audio;", "AudioVideo;Audio;"},
        {"", nullptr},
        {";", nullptr},
        {"Education;;Geography", nullptr},
        {"education", nullptr},  // names are case-sensitive
        {"Geography ", nullptr},
        {"Foo", nullptr},
        {"X-", nullptr},
        {"X-a b", nullptr},
        {"Audio;", nullptr},
        {"Screensaver;", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string error;
        std::optional<std::string> list = menuCategories(c.given, error);
        // An assertion, because the branches below rely on the outcome being the expected one; a
        // text refused by mistake shows its reason through error, and the trace names the row.
        ASSERT_EQ(list.has_value(), c.list != nullptr) << error;
        if (list) {
            EXPECT_EQ(*list, c.list);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace progman
