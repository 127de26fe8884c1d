#include "DataFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using datacheck::DataFile;
using datacheck::parseDataFile;
using Runs = std::vector<datacheck::Run>;

namespace {

Runs runsOf(const std::string& runLine) {
    const DataFile f = parseDataFile("StateArea\nOhio\n" + runLine + "\n");
    EXPECT_EQ(f.areas.size(), 1u);
    return f.areas.empty() ? Runs{} : f.areas[0].runs;
}

struct RunLineCase {
    const char* name;
    const char* line;
    Runs runs;
    bool noted;  // the reader points at something the quiz would skip or misread
};

void PrintTo(const RunLineCase& c, std::ostream* os) { *os << c.name; }

class RunLines : public testing::TestWithParam<RunLineCase> {};

TEST_P(RunLines, GiveTheRunsTheQuizReads) {
    const RunLineCase& c = GetParam();
    const DataFile f = parseDataFile(std::string("StateArea\nOhio\n") + c.line + "\n");
    ASSERT_EQ(f.areas.size(), 1u);
    EXPECT_EQ(f.areas[0].runs, c.runs);
    EXPECT_EQ(!f.notes.empty(), c.noted);
}

INSTANTIATE_TEST_SUITE_P(
    DataFile, RunLines,
    testing::Values(
        RunLineCase{"TwoGroups", "{1 2 3 4}{5 6 7 8}", {{1, 2, 3, 4}, {5, 6, 7, 8}}, false},
        RunLineCase{"BlankBetweenGroupsEndsTheList", "{1 2 3 4} {5 6 7 8}", {{1, 2, 3, 4}}, true},
        RunLineCase{
            "BlankBeforeClosingBraceEndsTheList", "{1 2 3 4 }{5 6 7 8}", {{1, 2, 3, 4}}, true},
        RunLineCase{"OctalAndHex", "{ 010 20 0x1F 20}", {{8, 20, 31, 20}}, false},
        RunLineCase{"SignsAndZero", "{-5 +6 0X1f 0}", {{-5, 6, 31, 0}}, false},
        RunLineCase{"LowSixteenBits", "{70000 1 65535 2}", {{4464, 1, -1, 2}}, false},
        RunLineCase{"WhiteSpaceAndLineFeedsBetweenNumbers", "{1\t2\n3 4}", {{1, 2, 3, 4}}, false},
        RunLineCase{"BlankLineHasNoRuns", "", {}, true},
        RunLineCase{"BlankBeforeFirstBraceHasNoRuns", " {1 2 3 4}", {}, true},
        RunLineCase{"NotANumberEndsTheRecord", "{1 2 x 4}", {}, true}),
    [](const testing::TestParamInfo<RunLineCase>& info) { return std::string(info.param.name); });

// The end of the data inside the last area record: the quiz drops a record that
// the end cuts short, and keeps one whose last group got its closing character.
struct DataEndCase {
    const char* name;
    const char* lastRecord;  // after "WaterArea\n", with no line feed at the end
    bool kept;
    Runs runs;
};

void PrintTo(const DataEndCase& c, std::ostream* os) { *os << c.name; }

class DataEnds : public testing::TestWithParam<DataEndCase> {};

TEST_P(DataEnds, InTheLastAreaRecord) {
    const DataEndCase& c = GetParam();
    const DataFile f =
        parseDataFile(std::string("StateArea\nOhio\n{1 2 3 4}\nWaterArea\n") + c.lastRecord);
    ASSERT_EQ(f.areas.size(), c.kept ? 2u : 1u);
    EXPECT_EQ(f.areas[0].name, "Ohio");
    if (c.kept) {
        EXPECT_EQ(f.areas[1].runs, c.runs);
        EXPECT_TRUE(f.notes.empty());
    } else {
        EXPECT_EQ(f.notes.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DataFile, DataEnds,
    testing::Values(DataEndCase{"AfterTheClosingBrace",
                                "Erie\n{5 6 7 6}{8 6 9 6}",
                                true,
                                {{5, 6, 7, 6}, {8, 6, 9, 6}}},
                    DataEndCase{"InTheFourthNumber", "Erie\n{5 6 7 6}{8 6 9 6", false, {}},
                    DataEndCase{"InAFourthNumberZero", "Erie\n{5 6 7 6}{8 6 9 0", false, {}},
                    DataEndCase{"BeforeTheFourthNumber", "Erie\n{5 6 7 6}{8 6 9 ", false, {}},
                    DataEndCase{"AfterAnOpeningBrace", "Erie\n{5 6 7 6}{", false, {}},
                    DataEndCase{"BeforeTheRunLine", "Erie\n", false, {}},
                    DataEndCase{"BeforeTheNameLine", "", false, {}}),
    [](const testing::TestParamInfo<DataEndCase>& info) { return std::string(info.param.name); });

// A group whose numbers are not numbers ends its record; the rest of its line
// is read as a keyword line, and the records after it are read as usual.
struct BadGroupCase {
    const char* name;
    const char* line;
    Runs runs;  // the groups before the bad one
};

void PrintTo(const BadGroupCase& c, std::ostream* os) { *os << c.name; }

class BadGroups : public testing::TestWithParam<BadGroupCase> {};

TEST_P(BadGroups, EndOnlyTheirRecord) {
    const BadGroupCase& c = GetParam();
    const DataFile f = parseDataFile(std::string("StateArea\nOhio\n") + c.line +
                                     "\nWaterArea\nErie\n{5 6 7 6}\n"
                                     "\n"
                                     "CapitalCity\nCapital of Ohio\nColumbus\n.\n"
                                     "StateArea\nIowa\n{1 1 1 1}\n");
    ASSERT_EQ(f.areas.size(), 3u);
    EXPECT_EQ(f.areas[0].runs, c.runs);
    EXPECT_EQ(f.areas[1].name, "Erie");
    EXPECT_EQ(f.areas[1].runs, (Runs{{5, 6, 7, 6}}));
    EXPECT_EQ(f.areas[2].name, "Iowa");
    ASSERT_EQ(f.cities.size(), 1u);
    EXPECT_EQ(f.cities[0].candidates, (std::vector<std::string>{"Columbus"}));
    ASSERT_FALSE(f.notes.empty());
    for (const datacheck::Note& note : f.notes) EXPECT_EQ(note.line, 3) << note.text;
}

INSTANTIATE_TEST_SUITE_P(
    DataFile, BadGroups,
    testing::Values(BadGroupCase{"LetterInTheFirstGroup", "{1 2 x 4}", {}},
                    BadGroupCase{"LetterInTheSecondGroup", "{1 2 3 4}{5 x 7 8}", {{1, 2, 3, 4}}},
                    BadGroupCase{"SignWithoutDigits", "{- 2 3 4}", {}},
                    BadGroupCase{"ZeroXWithoutHexDigits", "{0x 2 3 4}", {}}),
    [](const testing::TestParamInfo<BadGroupCase>& info) { return std::string(info.param.name); });

TEST(DataFile, ZeroFollowedByANonOctalDigitIsZeroAndTheDigitClosesTheGroup) {
    // "08": the number 0, then "8" is the closing character
    EXPECT_EQ(runsOf("{1 2 3 08"), (Runs{{1, 2, 3, 0}}));
}

TEST(DataFile, KeywordsAreWholeExactLines) {
    const DataFile f = parseDataFile(
        "; comment\n"
        "StateArea \nIgnored\n{1 1 2 1}\n"
        "statearea\nIgnored\n{1 1 2 1}\n"
        "\n"
        "WaterArea\nLake Erie\n{140 60 150 60}{139 61 152 61}\n");
    ASSERT_EQ(f.areas.size(), 1u);
    EXPECT_EQ(f.areas[0].kind, "WaterArea");
    EXPECT_EQ(f.areas[0].name, "Lake Erie");
    EXPECT_EQ(f.areas[0].line, 9);
    // the comment, both wrong keywords and their names and run lines
    EXPECT_EQ(f.notes.size(), 7u);
}

TEST(DataFile, CarriageReturnsAreDroppedAndCtrlZEndsTheData) {
    const DataFile f = parseDataFile(
        "Water\rArea\r\nLake\r Erie\r\n{1 2 3 2}\r\n\x1aStateArea\nOhio\n{1 1 1 1}\n");
    ASSERT_EQ(f.areas.size(), 1u);
    EXPECT_EQ(f.areas[0].name, "Lake Erie");
    EXPECT_EQ(f.areas[0].runs, (Runs{{1, 2, 3, 2}}));
    EXPECT_TRUE(f.notes.empty());
}

TEST(DataFile, LastLineWithoutLineFeedIsRead) {
    const DataFile areas = parseDataFile("StateArea\nOhio\n{1 2 3 2}");
    ASSERT_EQ(areas.areas.size(), 1u);
    EXPECT_EQ(areas.areas[0].runs, (Runs{{1, 2, 3, 2}}));

    const DataFile cities = parseDataFile("CapitalCity\nCapital of Ohio\nColumbus\nToledo\n.");
    ASSERT_EQ(cities.cities.size(), 1u);
    EXPECT_EQ(cities.cities[0].candidates, (std::vector<std::string>{"Columbus", "Toledo"}));
    EXPECT_TRUE(cities.notes.empty());
}

TEST(DataFile, CityRecords) {
    const DataFile f = parseDataFile(
        "CapitalCity\nCapital of Ohio\nColumbus\nCleveland\nCincinnati\n.\n"
        "LargestCity\nLargest city of Ohio\nColumbus\n.\n"
        "LargestCity\nOdd\n.\n\nColumbus\n.\n");
    ASSERT_EQ(f.cities.size(), 3u);
    EXPECT_EQ(f.cities[0].kind, "CapitalCity");
    EXPECT_EQ(f.cities[0].name, "Capital of Ohio");
    EXPECT_EQ(f.cities[0].candidates,
              (std::vector<std::string>{"Columbus", "Cleveland", "Cincinnati"}));
    EXPECT_EQ(f.cities[1].candidates, (std::vector<std::string>{"Columbus"}));
    // the answer is taken even if it is "."; blank candidates are kept
    EXPECT_EQ(f.cities[2].candidates, (std::vector<std::string>{".", "", "Columbus"}));
}

TEST(DataFile, CityRecordCutShortEndsWithANote) {
    const DataFile f = parseDataFile("CapitalCity\nCapital of Ohio\nColumbus\nCleveland\n");
    ASSERT_EQ(f.cities.size(), 1u);
    EXPECT_EQ(f.cities[0].candidates, (std::vector<std::string>{"Columbus", "Cleveland"}));
    ASSERT_EQ(f.notes.size(), 1u);
    EXPECT_NE(f.notes[0].text.find("no \".\" line"), std::string::npos);
}

TEST(DataFile, LongLinesAreSplitAtTheLimit) {
    const std::string name(datacheck::kTextLineLimit, 'n');
    const DataFile exact = parseDataFile("StateArea\n" + name + "\n{1 1 1 1}\n");
    ASSERT_EQ(exact.areas.size(), 1u);
    EXPECT_EQ(exact.areas[0].name, name);
    EXPECT_EQ(exact.areas[0].runs.size(), 1u);

    // one character more: it becomes the start of the run line
    const DataFile longer = parseDataFile("StateArea\n" + name + "x\n{1 1 1 1}\n");
    ASSERT_EQ(longer.areas.size(), 1u);
    EXPECT_EQ(longer.areas[0].name, name);
    EXPECT_TRUE(longer.areas[0].runs.empty());
    EXPECT_FALSE(longer.notes.empty());

    // a keyword line longer than its limit is skipped in two pieces
    const std::string keyword = std::string(datacheck::kKeywordLineLimit, 'k') + "StateArea";
    const DataFile split = parseDataFile(keyword + "\nOhio\n{1 1 1 1}\n");
    ASSERT_EQ(split.areas.size(), 1u);
    EXPECT_EQ(split.areas[0].name, "Ohio");
}

TEST(DataFile, EmptyInputHasNoRecords) {
    const DataFile f = parseDataFile("\n\n");
    EXPECT_TRUE(f.areas.empty());
    EXPECT_TRUE(f.cities.empty());
    EXPECT_TRUE(f.notes.empty());
}

}  // namespace
