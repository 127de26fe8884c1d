#include "controls/EditModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace controls {
namespace {

// A state written as text with '|' for the caret and '[' ']' round the selection, the caret
// at the end it names: "ab[cd|]" has "cd" selected with the caret after it.
std::string picture(const EditModel& m) {
    std::string out;
    for (std::size_t i = 0; i <= m.text().size(); ++i) {
        if (m.hasSelection() && i == m.selectionStart()) out += '[';
        if (i == m.caret()) out += '|';
        if (m.hasSelection() && i == m.selectionEnd()) out += ']';
        if (i < m.text().size()) out += m.text()[i];
    }
    return out;
}

struct Case {
    const char* name;
    const char* start;  // text, caret at its end
    std::function<void(EditModel&)> act;
    const char* after;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EditKeys : public ::testing::TestWithParam<Case> {};

TEST_P(EditKeys, LeaveTheTextAndSelectionAsExpected) {
    EditModel m;
    m.setText(GetParam().start);
    m.moveEnd(false);
    GetParam().act(m);
    EXPECT_EQ(picture(m), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditKeys,
    ::testing::Values(
        Case{"TypeAtTheEnd", "ab", [](EditModel& m) { m.replaceSelection("c"); }, "abc|"},
        Case{"BackspaceAtTheEnd", "abc", [](EditModel& m) { m.deleteBackward(); }, "ab|"},
        Case{"BackspaceAtTheStart", "abc",
             [](EditModel& m) {
                 m.moveHome(false);
                 m.deleteBackward();
             },
             "|abc"},
        Case{"DeleteInTheMiddle", "abc",
             [](EditModel& m) {
                 m.moveLeft(false);
                 m.moveLeft(false);
                 m.deleteForward();
             },
             "a|c"},
        Case{"DeleteAtTheEnd", "abc", [](EditModel& m) { m.deleteForward(); }, "abc|"},
        Case{"ShiftLeftSelects", "abcd",
             [](EditModel& m) {
                 m.moveLeft(true);
                 m.moveLeft(true);
             },
             "ab[|cd]"},
        Case{"ShiftHomeSelectsToTheStart", "abcd",
             [](EditModel& m) {
                 m.moveLeft(false);
                 m.moveHome(true);
             },
             "[|abc]d"},
        Case{"ShiftEndAfterHome", "abcd",
             [](EditModel& m) {
                 m.moveHome(false);
                 m.moveRight(false);
                 m.moveEnd(true);
             },
             "a[bcd|]"},
        Case{"LeftCollapsesToTheStart", "abcd",
             [](EditModel& m) {
                 m.select(1, 3);
                 m.moveLeft(false);
             },
             "a|bcd"},
        Case{"RightCollapsesToTheEnd", "abcd",
             [](EditModel& m) {
                 m.select(3, 1);
                 m.moveRight(false);
             },
             "abc|d"},
        Case{"TypingReplacesTheSelection", "abcd",
             [](EditModel& m) {
                 m.select(1, 3);
                 m.replaceSelection("XY");
             },
             "aXY|d"},
        Case{"BackspaceRemovesTheSelection", "abcd",
             [](EditModel& m) {
                 m.selectAll();
                 m.deleteBackward();
             },
             "|"},
        Case{"DeleteRemovesTheSelection", "abcd",
             [](EditModel& m) {
                 m.select(0, 2);
                 m.deleteForward();
             },
             "|cd"},
        Case{"SelectAll", "abcd", [](EditModel& m) { m.selectAll(); }, "[abcd|]"},
        Case{"SelectionIsCutToTheText", "abcd", [](EditModel& m) { m.select(2, 0xFFFF); },
             "ab[cd|]"},
        Case{"LeftAtTheStartStays", "",
             [](EditModel& m) {
                 m.moveLeft(false);
                 m.moveLeft(true);
             },
             "|"},
        Case{"RightAtTheEndStays", "ab", [](EditModel& m) { m.moveRight(true); }, "ab|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditLimit, TypedAndPastedTextIsCutAtTheLimit) {
    EditModel m;
    m.setLimit(5);
    EditModel::Change c = m.replaceSelection("abc");
    EXPECT_TRUE(c.changed);
    EXPECT_FALSE(c.truncated);
    c = m.replaceSelection("defg");
    EXPECT_TRUE(c.changed);
    EXPECT_TRUE(c.truncated);
    EXPECT_EQ(m.text(), "abcde");
    c = m.replaceSelection("x");  // full: nothing goes in
    EXPECT_FALSE(c.changed);
    EXPECT_TRUE(c.truncated);
    EXPECT_EQ(m.text(), "abcde");
    m.select(1, 3);  // replacing a selection makes room for as much as it frees
    c = m.replaceSelection("WXYZ");
    EXPECT_TRUE(c.truncated);
    EXPECT_EQ(picture(m), "aWX|de");
}

TEST(EditLimit, SetTextIsNotLimitedButTakesNoMoreAfterwards) {
    EditModel m;
    m.setLimit(3);
    m.setText("abcdef");
    EXPECT_EQ(m.text(), "abcdef");
    EXPECT_EQ(picture(m), "|abcdef");
    m.moveEnd(false);
    EditModel::Change c = m.replaceSelection("g");
    EXPECT_FALSE(c.changed);
    EXPECT_TRUE(c.truncated);
    EXPECT_TRUE(m.deleteBackward());  // deleting still works
    EXPECT_EQ(m.text(), "abcde");
}

}  // namespace
}  // namespace controls
