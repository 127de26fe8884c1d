#include "DdeCommand.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

struct Parsed {
    const char* text;
    std::vector<DdeCommand> commands;
};

TEST(DdeCommandTest, ReadsThePublishedSyntax) {
    const Parsed cases[] = {
        {"[CreateGroup(Vandomar Quiz,vandomar.grp)]",
         {{"CreateGroup", {"Vandomar Quiz", "vandomar.grp"}}}},
        {"  [CreateGroup( Games )]\r\n [ShowGroup(Games, 1)] ",
         {{"CreateGroup", {"Games"}}, {"ShowGroup", {"Games", "1"}}}},
        {"[AddItem(C:\\VANDOMAR\\TERLIX.EXE,Vandomar,,0)]",
         {{"AddItem", {"C:\\VANDOMAR\\TERLIX.EXE", "Vandomar", "", "0"}}}},
        {"[AddItem(\"C:\\A B\\X.EXE\", \"Title, (one)\" ,\"\")]",
         {{"AddItem", {"C:\\A B\\X.EXE", "Title, (one)", ""}}}},
        {"[AddItem(C:\\X.EXE say \"hi\",T)]", {{"AddItem", {"C:\\X.EXE say \"hi\"", "T"}}}},
        {"[ExitProgman][Reload()][Two(,)]",
         {{"ExitProgman", {}}, {"Reload", {}}, {"Two", {"", ""}}}},
        {"[CreateGroup(\r\n Games\r\n,\tgames.grp\t\n)]",
         {{"CreateGroup", {"Games", "games.grp"}}}},
    };
    for (const Parsed& c : cases) {
        std::string error;
        auto commands = parseDdeCommands(c.text, error);
        ASSERT_TRUE(commands) << c.text << ": " << error;
        EXPECT_EQ(*commands, c.commands) << c.text;
    }
}

TEST(DdeCommandTest, RefusesWhatDoesNotFollowItAndSaysWhere) {
    std::string seventeen = "[Many(";
    for (int i = 0; i < 17; ++i) seventeen += i ? ",x" : "x";
    seventeen += ")]";
    const std::pair<std::string, const char*> cases[] = {
        {"", "no command"},
        {"   ", "no command"},
        {"CreateGroup(x)", "must start with '['"},
        {"[(x)]", "must start with '[' and a name"},
        {"[CreateGroup(x)", "must end with ']'"},
        {"[CreateGroup(x]", "must be quoted"},
        {"[CreateGroup(x y", "separated by ','"},
        {"[A(\"open)]", "not closed"},
        {"[A(\"x\" y)]", "separated by ','"},
        {"[A(x(y))]", "must be quoted"},
        {"[A(x)] trailing", "must start with '['"},
        {seventeen, "more than 16 arguments"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(parseDdeCommands(text, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
        EXPECT_NE(error.find("at character"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace progman
