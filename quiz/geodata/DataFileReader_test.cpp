#include "geodata/DataFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodata/EscapedText.h"
#include "geodata/RecordReader.h"

namespace {

// Each record the reader hands on, written out as one line of text.
class WrittenRecords : public DataFileSink {
public:
    void area(AreaRecord record) override {
        std::string text = std::string(keywordText(record.kind)) + " " + record.name + " ";
        for (std::int16_t i = 0; i < record.runs.count(); ++i) {
            const ::Run& r = record.runs[i];
            text += "(" + std::to_string(r.x1) + "," + std::to_string(r.y1) + "," +
                    std::to_string(r.x2) + "," + std::to_string(r.y2) + ")";
        }
        records.push_back(text);
    }
    void city(CityRecord record) override {
        std::string text = std::string(keywordText(record.kind)) + " " + record.name + " = " +
                           record.answer + " [";
        for (std::int16_t i = 0; i < record.candidates.count(); ++i) {
            text += (i > 0 ? "|" : "") + record.candidates[i];
        }
        records.push_back(text + "]");
    }
    void cutShort(RecordKind kind) override {
        records.push_back(std::string("cut short: ") + keywordText(kind));
    }

    std::vector<std::string> records;
};

std::vector<std::string> readAll(const std::string& data) {
    DataStream file = DataStream::fromMemory(data);
    WrittenRecords sink;
    readDataFile(file, sink);
    EXPECT_TRUE(file.atEnd()) << "the reader stopped before the end of the data";
    return sink.records;
}

struct FileCase {
    const char* name;
    std::string data;
    std::vector<std::string> records;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class DataFile : public testing::TestWithParam<FileCase> {};

TEST_P(DataFile, GivesTheRecordsItHolds) {
    EXPECT_EQ(readAll(GetParam().data), GetParam().records);
}

const std::string example =
    "; map questions\n"
    "StateArea\n"
    "Ohio\n"
    "{120 80 135 80}{118 81 137 81}{117 82 138 82}\n"
    "\n"
    "WaterArea\n"
    "Lake Erie\n"
    "{140 60 150 60}{139 61 152 61}\n"
    "CapitalCity\n"
    "Ohio\n"
    "Columbus\n"
    "Cleveland\n"
    "Cincinnati\n"
    ".\n";

const std::vector<std::string> exampleRecords = {
    "StateArea Ohio (120,80,135,80)(118,81,137,81)(117,82,138,82)",
    "WaterArea Lake Erie (140,60,150,60)(139,61,152,61)",
    "CapitalCity Ohio = Columbus [Columbus|Cleveland|Cincinnati]",
};

std::string withCrLf(const std::string& text) {
    std::string result;
    for (char c : text) result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}

const std::string longName(recordLineLength, 'n');

INSTANTIATE_TEST_SUITE_P(
    Files, DataFile,
    testing::Values(
        FileCase{"LineFeeds", example, exampleRecords},
        FileCase{"CarriageReturnLineFeeds", withCrLf(example), exampleRecords},
        FileCase{"CarriageReturnsInsideLines",
                 "State\rArea\nOh\rio\n{1 2 3\r 4}\n",
                 {"StateArea Ohio (1,2,3,4)"}},
        FileCase{"Empty", "", {}},
        FileCase{"OnlyBlankLinesAndComments", "\n; states\n\n  \nArea\nCity\n\n", {}},
        FileCase{"KeywordWithATrailingBlank", "StateArea \nOhio\n{1 2 3 4}\n", {}},
        FileCase{"KeywordInAnotherCase",
                 "stateArea\nOhio\n{1 2 3 4}\nSTATEAREA\nOhio\n{1 2 3 4}\ncapitalcity\nOhio\n"
                 "Columbus\n.\n",
                 {}},
        FileCase{"SkippedRecordLineThatIsAKeyword",
                 "StateArea \nWaterArea\nErie\n{1 1 2 1}\n",
                 {"WaterArea Erie (1,1,2,1)"}},
        FileCase{"LastRunLineWithoutLineEnd",
                 "StateArea\nOhio\n{1 2 3 4}{5 6 7 8}",
                 {"StateArea Ohio (1,2,3,4)(5,6,7,8)"}},
        FileCase{"LastTerminatorWithoutLineEnd",
                 "CapitalCity\nOhio\nColumbus\nCleveland\n.",
                 {"CapitalCity Ohio = Columbus [Columbus|Cleveland]"}},
        FileCase{"CtrlZBetweenRecords",
                 "StateArea\nOhio\n{1 2 3 4}\n\x1AWaterArea\nErie\n{1 1 2 1}\n",
                 {"StateArea Ohio (1,2,3,4)"}},
        FileCase{"CtrlZInsideARecord",
                 "CapitalCity\nOhio\nColumbus\x1A\n.\n",
                 {"cut short: CapitalCity"}},
        FileCase{"KeywordLineOf198CharactersThenAKeyword",
                 std::string(keywordLineLength, 'x') + "StateArea\nOhio\n{1 2 3 4}\n",
                 {"StateArea Ohio (1,2,3,4)"}},
        FileCase{"KeywordLineOf197CharactersThenAKeyword",
                 std::string(keywordLineLength - 1, 'x') + "StateArea\nOhio\n{1 2 3 4}\n",
                 {}},
        FileCase{"NameOf298CharactersFitsItsLine",
                 "CapitalCity\n" + longName + "\nColumbus\n.\n",
                 {"CapitalCity " + longName + " = Columbus [Columbus]"}},
        FileCase{"LongerNameRunsIntoTheAnswer",
                 "CapitalCity\n" + longName + "Columbus\nCleveland\n.\n",
                 {"CapitalCity " + longName + " = Columbus [Columbus|Cleveland]"}},
        FileCase{"LongerAreaNameRunsIntoTheRunLine",
                 "StateArea\n" + longName + "{1 2 3 4}\nWaterArea\nErie\n{1 1 2 1}\n",
                 {"StateArea " + longName + " (1,2,3,4)", "WaterArea Erie (1,1,2,1)"}},
        FileCase{"TerminatorRightAfterTheAnswer",
                 "LargestCity\nOhio\nColumbus\n.\n",
                 {"LargestCity Ohio = Columbus [Columbus]"}},
        FileCase{"AnswerThatIsAFullStop",
                 "CapitalCity\nOhio\n.\nColumbus\n.\n",
                 {"CapitalCity Ohio = . [.|Columbus]"}},
        FileCase{"BlankAndRepeatedCandidates",
                 "CapitalCity\nOhio\nColumbus\n\nColumbus\n. \n.\n",
                 {"CapitalCity Ohio = Columbus [Columbus||Columbus|. ]"}},
        FileCase{
            "DuplicateNamesAreBothKept",
            "StateArea\nOhio\n{1 2 3 4}\nStateArea\nOhio\n{5 6 7 8}\nCapitalCity\nOhio\n"
            "Columbus\n.\nCapitalCity\nOhio\nColumbus\n.\n",
            {"StateArea Ohio (1,2,3,4)", "StateArea Ohio (5,6,7,8)",
             "CapitalCity Ohio = Columbus [Columbus]", "CapitalCity Ohio = Columbus [Columbus]"}}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

struct RunLineCase {
    const char* line;
    const char* runs;
};

void PrintTo(const RunLineCase& c, std::ostream* out) { *out << '"' << escapedText(c.line) << '"'; }

class RunLine : public testing::TestWithParam<RunLineCase> {};

// The run line stands between two records, so the case also shows that the rest of a line that
// ended the run list is skipped without disturbing the record that follows.
TEST_P(RunLine, GivesItsRuns) {
    std::string data =
        std::string("StateArea\nOhio\n") + GetParam().line + "\nWaterArea\nErie\n{9 9 10 9}\n";
    std::vector<std::string> expected = {std::string("StateArea Ohio ") + GetParam().runs,
                                         "WaterArea Erie (9,9,10,9)"};
    EXPECT_EQ(readAll(data), expected) << "run line \"" << escapedText(GetParam().line) << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunLine,
    testing::Values(RunLineCase{"{1 2 3 4}{5 6 7 8}", "(1,2,3,4)(5,6,7,8)"},
                    RunLineCase{"{1 2 3 4} {5 6 7 8}", "(1,2,3,4)"},
                    RunLineCase{"{1 2 3 4 }{5 6 7 8}", "(1,2,3,4)"},
                    RunLineCase{"{ 010 20 0x1F 20}", "(8,20,31,20)"}, RunLineCase{"", ""},
                    RunLineCase{" {1 2 3 4}", ""},
                    RunLineCase{"{1\t2\n3   4}{5 6 7 8}", "(1,2,3,4)(5,6,7,8)"},
                    RunLineCase{"{-1 +2 3 4]{5 6 7 8)", "(-1,2,3,4)(5,6,7,8)"},
                    RunLineCase{"{08 1 2 3}", "(0,8,1,2)"}, RunLineCase{"{1 2 x 4}{5 6 7 8}", ""},
                    RunLineCase{"{1 2 3 4}{5 6 - 8}", "(1,2,3,4)"},
                    RunLineCase{"{1 2 3 4}{5 6 7 8}{", "(1,2,3,4)(5,6,7,8)"}));

// Each cut of this file ends inside one kind of record, or just after one.
const std::string twoRecords =
    "StateArea\nOhio\n{1 2 3 4}{5 6 7 8}\nCapitalCity\nOhio\nColumbus\nCleveland\n.\n";

std::string cutAfter(const std::string& text) {
    return twoRecords.substr(0, twoRecords.find(text) + text.size());
}

TEST(DataFileCut, EndsTheRecordItCuts) {
    const std::string area = "StateArea Ohio (1,2,3,4)(5,6,7,8)";
    struct Case {
        std::string data;
        std::vector<std::string> records;
    };
    for (const Case& c : {
             Case{cutAfter("StateArea"), {"cut short: StateArea"}},
             Case{cutAfter("StateArea\n"), {"cut short: StateArea"}},
             Case{cutAfter("Oh"), {"cut short: StateArea"}},
             Case{cutAfter("Ohio\n"), {"cut short: StateArea"}},
             Case{cutAfter("{1 2"), {"cut short: StateArea"}},
             Case{cutAfter("{1 2 3 4"), {"cut short: StateArea"}},
             Case{cutAfter("{1 2 3 4}"), {"StateArea Ohio (1,2,3,4)"}},
             Case{cutAfter("{1 2 3 4}{"), {"cut short: StateArea"}},
             Case{cutAfter("CapitalCity"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("CapitalCity\nOh"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("CapitalCity\nOhio\n"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("Colum"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("Columbus\n"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("Clev"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("Cleveland\n"), {area, "cut short: CapitalCity"}},
             Case{cutAfter("."), {area, "CapitalCity Ohio = Columbus [Columbus|Cleveland]"}},
         }) {
        EXPECT_EQ(readAll(c.data), c.records) << "data \"" << escapedText(c.data) << "\"";
    }
}

// Whatever byte the file ends at, the reader stops there, and what it gave before the record
// it was reading is what the whole file gives.
TEST(DataFileCut, EveryCutGivesTheRecordsBeforeIt) {
    const std::vector<std::string> whole = readAll(twoRecords);
    for (size_t length = 0; length <= twoRecords.size(); ++length) {
        std::vector<std::string> records = readAll(twoRecords.substr(0, length));
        ASSERT_LE(records.size(), whole.size()) << "cut at " << length;
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            EXPECT_EQ(records[i], whole[i]) << "cut at " << length;
        }
    }
}

TEST(DataFileFailure, AFileThatCannotBeOpenedGivesNothing) {
    DataStream file;
    ASSERT_FALSE(file.open("/nonexistent/Terlix.dat"));
    WrittenRecords sink;
    readDataFile(file, sink);
    EXPECT_TRUE(sink.records.empty());
}

TEST(DataFileFailure, AFailedStreamIsNotReadOn) {
    DataStream file = DataStream::fromMemory("x\nStateArea\nOhio\n{1 2 3 4}\n");
    std::int16_t value;
    ASSERT_FALSE(file.readInteger(value));
    WrittenRecords sink;
    readDataFile(file, sink);
    EXPECT_TRUE(sink.records.empty());
    EXPECT_FALSE(file.atEnd());
}

TEST(DataFileLimits, ARegionHoldsAtMost32767Runs) {
    std::string runLine;
    for (int i = 0; i < 32768; ++i) runLine += "{1 " + std::to_string(i % 400) + " 2 0}";
    DataStream file =
        DataStream::fromMemory("StateArea\nWide\n" + runLine + "\nWaterArea\nErie\n{9 9 10 9}\n");
    struct Counts : DataFileSink {
        void area(AreaRecord record) override { runs.push_back(record.runs.count()); }
        void city(CityRecord) override {}
        std::vector<int> runs;
    } sink;
    readDataFile(file, sink);
    EXPECT_EQ(sink.runs, (std::vector<int>{32767, 1}));
}

}  // namespace
