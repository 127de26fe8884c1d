#include "DdeArgument.h"

#include <gtest/gtest.h>

#include "DdeCommand.h"

namespace setup {
namespace {

// Each value as Program Manager's own parser reads it back from a command: exactly the value,
// as the one argument of the one command, or refused before it is sent.
TEST(DdeArgument, ProgramManagerReadsBackExactlyTheValueOrItIsRefused) {
    struct Case {
        const char* value;
        bool carried;
    } cases[] = {
        {"Vandomar", true},
        {"", true},
        {"C:\\VANDOMAR\\TERLIX.EXE /a b", true},
        {"Evil)][DeleteGroup(Victim", true},
        {"one, two (three) [four]", true},
        {"  blanks around  ", true},
        {"say \"hello\" twice", true},  // a quote, and nothing an unquoted argument cannot hold
        {"it\"s", true},
        {"\"quoted\"", false},  // would be read as a quoted argument
        {"Evil\")][DeleteGroup(\"Victim", false},
        {"a \"b\", c", false},
        {" \"b\"", false},  // the blank would be lost
        {"\"b\" ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::optional<std::string> argument = ddeArgument(c.value);
        ASSERT_EQ(argument.has_value(), c.carried);
        if (!argument) continue;
        std::string error;
        auto commands = progman::parseDdeCommands("[AddItem(" + *argument + ",x)]", error);
        ASSERT_TRUE(commands) << error;
        ASSERT_EQ(commands->size(), 1u);
        EXPECT_EQ((*commands)[0].name, "AddItem");
        EXPECT_EQ((*commands)[0].arguments, (std::vector<std::string>{c.value, "x"}));
    }
}

}  // namespace
}  // namespace setup
