#include "Checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace datacheck;

namespace {

constexpr int kW = 645, kH = 430;

// A picture the size of the map, white but for what the areas paint.
struct Fixture {
    Bitmap bmp;
    DataFile data;

    Fixture() {
        bmp.width = kW;
        bmp.height = kH;
        bmp.palette = kStandardPalette;
        bmp.index.assign(static_cast<std::size_t>(kW) * kH, 15);
        // a state of 3 rows of 10 pixels with a lake of 2 rows of 12 beside it
        addArea("StateArea", "Ohio", 100, 50, 10, 3, 2);
        addArea("WaterArea", "Lake Erie", 120, 50, 12, 2, 12);
    }

    void addArea(const std::string& kind, const std::string& name, int x, int y, int width,
                 int rows, int colour) {
        AreaRecord a{kind, name, {}, static_cast<int>(data.areas.size()) * 3 + 1};
        for (int r = 0; r < rows; ++r) {
            a.runs.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + r),
                              static_cast<std::int16_t>(x + width - 1),
                              static_cast<std::int16_t>(y + r)});
            for (int i = 0; i < width; ++i) paint(x + i, y + r, colour);
        }
        data.areas.push_back(a);
    }

    void paint(int x, int y, int colour) {
        bmp.index[static_cast<std::size_t>(y) * kW + x] = colour;
    }

    std::vector<std::string> picture() const {
        Report r;
        checkPicture(bmp, data, r);
        return r.problems;
    }
};

struct PictureCase {
    const char* name;
    std::function<void(Fixture&)> spoil;
    const char* says;  // empty: no problem
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureChecks : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureChecks, FindWhatIsWrong) {
    Fixture f;
    GetParam().spoil(f);
    const std::vector<std::string> problems = f.picture();
    const std::string says = GetParam().says;
    if (says.empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find(says), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PictureChecks,
    testing::Values(
        PictureCase{"Matching", [](Fixture&) {}, ""},
        PictureCase{"RunOverWhite", [](Fixture& f) { f.paint(104, 51, 15); },
                    "Ohio (StateArea, line 1): pixel (104, 51) of run {100 51 109 51} is (255, "
                    "255, 255), not (0, 128, 0)"},
        PictureCase{"LakeOverGreen", [](Fixture& f) { f.paint(131, 51, 2); },
                    "Lake Erie (WaterArea, line 4): pixel (131, 51)"},
        PictureCase{"BothEndsInclusive", [](Fixture& f) { f.paint(109, 52, 0); },
                    "pixel (109, 52) of run {100 52 109 52}"},
        PictureCase{"Overlap",
                    [](Fixture& f) {
                        f.data.areas[1].runs.push_back({109, 50, 109, 50});
                    },
                    "pixel (109, 50) belongs to both Ohio and Lake Erie"},
        PictureCase{"GreenOutsideEveryArea", [](Fixture& f) { f.paint(110, 52, 2); },
                    "pixel (110, 52) is (0, 128, 0) but belongs to no area"},
        PictureCase{"BlueOutsideEveryArea", [](Fixture& f) { f.paint(5, 5, 12); },
                    "pixel (5, 5) is (0, 0, 255) but belongs to no area"},
        PictureCase{"TooSmall",
                    [](Fixture& f) { f.addArea("WaterArea", "Pond", 300, 300, 19, 1, 12); },
                    "Pond (WaterArea, line 7) has 19 pixels, fewer than 20"},
        PictureCase{"TwentyIsEnough",
                    [](Fixture& f) { f.addArea("WaterArea", "Pond", 300, 300, 20, 1, 12); }, ""},
        PictureCase{"PastTheRightOfTheView",
                    [](Fixture& f) { f.addArea("StateArea", "Maine", 610, 10, 20, 2, 2); },
                    "Maine (StateArea, line 7) reaches pixel (629, 11), beyond the default view"},
        PictureCase{"AtTheRightOfTheView",
                    [](Fixture& f) { f.addArea("StateArea", "Maine", 610, 10, 19, 2, 2); }, ""},
        PictureCase{"AtTheBottomOfTheView",
                    [](Fixture& f) { f.addArea("StateArea", "Hawaii", 100, 415, 10, 2, 2); }, ""},
        PictureCase{"PastTheBottomOfTheView",
                    [](Fixture& f) { f.addArea("StateArea", "Hawaii", 100, 416, 10, 2, 2); },
                    "reaches pixel (109, 417), beyond the default view"},
        PictureCase{"BorderPastTheView", [](Fixture& f) { f.paint(640, 10, 0); },
                    "pixel (640, 10) is (0, 0, 0), beyond the default view"},
        PictureCase{"SlantedRun", [](Fixture& f) { f.data.areas[0].runs[0].y2 = 51; },
                    "is not one row of pixels"},
        PictureCase{"BackwardsRun",
                    [](Fixture& f) {
                        f.data.areas[0].runs[0] = {109, 50, 100, 50};
                    },
                    "is not one row of pixels"},
        PictureCase{"RunOffThePicture",
                    [](Fixture& f) {
                        f.data.areas[0].runs.push_back({640, 3, 645, 3});
                    },
                    "is not one row of pixels"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Records of a complete file: 50 states, one lake, each state's two questions.
DataFile completeRecords() {
    DataFile d;
    for (int i = 0; i < kStates; ++i)
        d.areas.push_back({"StateArea", "State " + std::to_string(i), {}, 0});
    d.areas.push_back({"WaterArea", "Lake Erie", {}, 0});
    for (const char* kind : {"CapitalCity", "LargestCity"}) {
        const std::string prefix =
            std::string(kind) == "CapitalCity" ? "Capital of " : "Largest city of ";
        for (int i = 0; i < kStates; ++i) {
            d.cities.push_back(
                {kind, prefix + "State " + std::to_string(i), {"A", "B", "C", "D"}, 0});
        }
    }
    return d;
}

struct RecordCase {
    const char* name;
    std::function<void(DataFile&)> spoil;
    const char* says;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordChecks : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordChecks, FindWhatIsWrong) {
    DataFile d = completeRecords();
    GetParam().spoil(d);
    Report r;
    checkRecords(d, r);
    const std::string says = GetParam().says;
    if (says.empty()) {
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        return;
    }
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.front().find(says), std::string::npos) << r.problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RecordChecks,
    testing::Values(
        RecordCase{"Complete", [](DataFile&) {}, ""},
        RecordCase{"FiveCandidates", [](DataFile& d) { d.cities[3].candidates.push_back("E"); },
                   ""},
        RecordCase{"StateMissing",
                   [](DataFile& d) {
                       d.areas.erase(d.areas.begin() + 49);
                       d.cities.erase(d.cities.begin() + 49);
                       d.cities.pop_back();
                   },
                   "49 StateArea records, expected 50"},
        RecordCase{"NoWater", [](DataFile& d) { d.areas.pop_back(); }, "no WaterArea records"},
        RecordCase{"ThreeCandidates", [](DataFile& d) { d.cities[7].candidates.pop_back(); },
                   "Capital of State 7 (CapitalCity, line 0): 3 candidates, expected four or five"},
        RecordCase{"SixCandidates",
                   [](DataFile& d) {
                       d.cities[60].candidates.insert(d.cities[60].candidates.end(), {"E", "F"});
                   },
                   "Largest city of State 10 (LargestCity, line 0): 6 candidates"},
        RecordCase{"AnswerOfferedTwice", [](DataFile& d) { d.cities[2].candidates[3] = "A"; },
                   "A is offered twice"},
        RecordCase{"EmptyCandidate", [](DataFile& d) { d.cities[2].candidates[1].clear(); },
                   "an empty candidate"},
        RecordCase{"QuestionWithoutState", [](DataFile& d) { d.cities[0].name = "Ohio"; },
                   "Ohio (CapitalCity, line 0): the question should read \"Capital of \""},
        RecordCase{"AskedTwice", [](DataFile& d) { d.cities[1].name = "Capital of State 0"; },
                   "asked twice"},
        RecordCase{"CapitalMissing", [](DataFile& d) { d.cities.erase(d.cities.begin()); },
                   "49 CapitalCity records, expected 50"},
        RecordCase{"TwoAreasOfOneName", [](DataFile& d) { d.areas[50].name = "State 3"; },
                   "two areas are named State 3"},
        RecordCase{"SkippedLine",
                   [](DataFile& d) {
                       d.notes.push_back({12, "skipped line \"Statearea\""});
                   },
                   "line 12: skipped line \"Statearea\""}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(Checks, ManyProblemsOfOneKindAreCounted) {
    Fixture f;
    for (int x = 0; x < 25; ++x) f.paint(x, 200, 2);
    const std::vector<std::string> problems = f.picture();
    ASSERT_EQ(problems.size(), 11u);
    EXPECT_EQ(problems.back(), "... and 15 more pixels of an area's colour outside every area");
}

TEST(Checks, TableCountsPixelsAndRuns) {
    Fixture f;
    Report r;
    checkPicture(f.bmp, f.data, r);
    ASSERT_EQ(r.areas.size(), 2u);
    EXPECT_EQ(r.areas[0].name, "Ohio");
    EXPECT_EQ(r.areas[0].pixels, 30);
    EXPECT_EQ(r.areas[0].runs, 3);
    EXPECT_EQ(r.areas[1].pixels, 24);
    EXPECT_EQ(r.areas[1].runs, 2);
}

}  // namespace
