#include "geodata/QuestionSet.h"

#include <set>

#include "geodata/City.h"
#include "questions/QuizTestSupport.h"
#include "shell/MapPane.h"
#include "vandomar/DosPath.h"

namespace {

using namespace quiztest;

class QuestionSetLoad : public QuestionSetTest {};

TEST_F(QuestionSetLoad, FilesEveryRecordInFileOrderWithItsKindAndTheAreasRegions) {
    build(testData());
    PointerList<NamedItem>& items = questions->items();
    ASSERT_EQ(items.count(), 5);
    const char* names[] = {"Westland", "Eastland", "Blue Lake", "Capital of Westland",
                           "Largest city of Eastland"};
    const char* kinds[] = {"StateArea", "StateArea", "WaterArea", "CapitalCity", "LargestCity"};
    for (std::int16_t i = 0; i < items.count(); ++i) {
        EXPECT_EQ(items[i]->name(), names[i]);
        EXPECT_EQ(items[i]->kind(), kinds[i]);
        EXPECT_EQ(items[i]->status(), AnswerStatus::Remaining);
        EXPECT_EQ(items[i]->answerStatus(), AnswerStatus::Remaining);
        EXPECT_EQ(&items[i]->owner(), questions.get());
    }
    PointerList<Region>& areas = questions->areas();
    ASSERT_EQ(areas.count(), 3);
    for (std::int16_t i = 0; i < areas.count(); ++i) {
        EXPECT_EQ(areas[i], dynamic_cast<Region*>(items[i])) << "area " << i;
        EXPECT_EQ(areas[i]->pane(), &questions->mapPane());
    }
    EXPECT_EQ(areas[0]->runs().count(), 20);

    auto& capital = dynamic_cast<City&>(*items[3]);
    EXPECT_EQ(capital.answer(), "Alpha");
    ASSERT_EQ(capital.candidates().count(), 3);
    EXPECT_EQ(capital.candidates()[0], "Alpha");
    EXPECT_EQ(capital.candidates()[2], "Gamma");
    EXPECT_EQ(capital.choiceList(), nullptr);

    EXPECT_EQ(questions->current(), nullptr);
    EXPECT_EQ(questions->hoverIndex(), -1);
    EXPECT_FALSE(questions->order().atEnd()) << "the order is drawn as soon as the file is read";
    EXPECT_EQ(questions->includeFlag(QuestionCategory::StateArea), 1);
    EXPECT_EQ(questions->includeFlag(QuestionCategory::WaterArea), 0);
    EXPECT_EQ(questions->includeFlag(QuestionCategory::CapitalCity), 0);
    EXPECT_EQ(questions->includeFlag(QuestionCategory::LargestCity), 0);
    EXPECT_EQ(feedback.verdicts.size(), 0u);
}

TEST_F(QuestionSetLoad, TheMapIsUpBeforeTheFileIsReadAndFillsThePane) {
    build("");
    MapPane& map = questions->mapPane();
    EXPECT_TRUE(map.isVisible());
    EXPECT_EQ(map.parent(), content);
    RECT r = map.windowRect();
    RECT c = content->windowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, c.right - c.left);
    EXPECT_EQ(shownAt(15, 15), green);
    EXPECT_EQ(shownAt(65, 45), blue);
    EXPECT_EQ(questions->items().count(), 0);
    EXPECT_TRUE(questions->order().atEnd());
    EXPECT_EQ(questions->takeNextQuestion(), nullptr);
    EXPECT_EQ(questions->current(), nullptr);
}

TEST_F(QuestionSetLoad, FindsTheFileWithoutRegardToCaseThroughDosPaths) {
    writeDataFile("StateArea\r\nWestland\r\n{10 10 29 10}\r\n", "TERLIX.DAT");
    buildFromFile(sys::toDosPath(folder() + "/terlix.dat"));
    ASSERT_EQ(questions->items().count(), 1);
    EXPECT_EQ(questions->items()[0]->name(), "Westland");
}

TEST_F(QuestionSetLoad, ARecordTheEndOfTheFileCutsShortIsDropped) {
    build(areaRecord("StateArea", "Westland", westland) + "CapitalCity\nCapital\nAlpha\nBeta");
    ASSERT_EQ(questions->items().count(), 1);
    EXPECT_EQ(questions->items()[0]->name(), "Westland");
}

TEST_F(QuestionSetLoad, AFileThatCannotBeReadIsNamedInAMessageAndLeavesNoQuestions) {
    std::string missing = sys::toDosPath(folder() + "/Terlix.dat");
    std::string said;
    ModalAnswers answers({[&](HWND box) {
        said = ModalAnswers::allTexts(box);
        ModalAnswers::closeWith(box, IDOK);
    }});
    buildFromFile(missing);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_NE(said.find("The data file " + missing +
                        " could not be read: No such file or "
                        "directory."),
              std::string::npos)
        << said;
    EXPECT_EQ(questions->items().count(), 0);
    EXPECT_TRUE(questions->order().atEnd());
    EXPECT_TRUE(questions->mapPane().isVisible());
}

class QuestionSetRegions : public QuestionSetTest {
protected:
    Region regionOf(std::initializer_list<::Run> runs) {
        ValueArray<::Run> array(75);
        for (const ::Run& run : runs) array.append(run);
        return Region(std::move(array), questions->mapPane());
    }
    // The pixels of the picture that differ from the test map.
    std::set<std::pair<int, int>> changed() {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (questions->mapPane().pixelAt(x, y) != testMap(x, y)) out.insert({x, y});
            }
        }
        return out;
    }
};

TEST_F(QuestionSetRegions, ALakeIsSampledBlueAndAStateKeepsItsGreenWhateverItEndsOn) {
    build("");
    EXPECT_EQ(regionOf({{61, 41, 68, 41}, {61, 42, 66, 42}}).colour(), blue);
    EXPECT_EQ(regionOf({{10, 10, 29, 10}}).colour(), green);
    EXPECT_EQ(regionOf({{10, 10, 29, 10}, {70, 3, 85, 3}}).colour(), green) << "ends on the sea";
    EXPECT_EQ(regionOf({}).colour(), green) << "samples (0, 0), the sea";
}

TEST_F(QuestionSetRegions, FillingTheRun10To20OfRow5PaintsExactlyElevenPixels) {
    build("");
    Region region = regionOf({{10, 5, 20, 5}});
    region.fill(RGB(0, 0, 0));
    std::set<std::pair<int, int>> expected;
    for (int x = 10; x <= 20; ++x) expected.insert({x, 5});
    EXPECT_EQ(changed(), expected);
    RECT waiting{};
    ASSERT_TRUE(GetUpdateRect(questions->mapPane().handle(), &waiting, FALSE));
    EXPECT_EQ(waiting.left, 9);
    EXPECT_EQ(waiting.top, 4);
    EXPECT_EQ(waiting.right, 22);
    EXPECT_EQ(waiting.bottom, 7);
    EXPECT_EQ(shownAt(20, 5), RGB(0, 0, 0));
    EXPECT_EQ(shownAt(21, 5), white);
}

TEST_F(QuestionSetRegions, ASlantedRunIsDrawnToItsSecondRow) {
    build("");
    Region region = regionOf({{10, 5, 20, 8}});
    region.fill(RGB(0, 0, 0));
    std::set<std::pair<int, int>> painted = changed();
    EXPECT_TRUE(painted.count({10, 5}));
    EXPECT_TRUE(painted.count({20, 8}) || painted.count({21, 8}) || painted.count({20, 7}));
    for (auto [x, y] : painted) {
        EXPECT_TRUE(x >= 10 && x <= 21 && y >= 5 && y <= 8) << x << "," << y;
    }
    EXPECT_EQ(region.maxY(), 8);
}

TEST_F(QuestionSetRegions, ARegionWithoutRunsPaintsNothing) {
    build("");
    regionOf({}).fill(RGB(0, 0, 0));
    EXPECT_TRUE(changed().empty());
}

class QuestionSetHover : public QuestionSetTest {};

TEST_F(QuestionSetHover, TheAreaUnderTheMouseIsWhiteAndTheOneItLeavesGetsItsColourBack) {
    build(testData());
    struct Step {
        int x, y;
        std::int16_t hoverIndex;
        COLORREF westland, eastland, lake;
    };
    const Step steps[] = {
        {5, 5, -1, green, green, blue},   // the sea
        {10, 10, 0, white, green, blue},  // the first pixel of Westland
        {29, 29, 0, white, green, blue},  // its last, still inside
        {30, 29, 1, green, white, blue},  // straight into Eastland next door
        {49, 20, 1, green, white, blue},
        {50, 20, -1, green, green, blue},  // one pixel out of every area
        {65, 45, 2, green, green, white},  // the lake
        {70, 45, -1, green, green, blue},  // and out again: blue, as sampled
        {20, 20, 0, white, green, blue},
        {65, 45, 2, green, green, white},  // from a state straight onto the lake
    };
    for (const Step& s : steps) {
        moveTo(s.x, s.y);
        SCOPED_TRACE(testing::Message() << "at (" << s.x << ", " << s.y << ")");
        EXPECT_EQ(questions->hoverIndex(), s.hoverIndex);
        EXPECT_EQ(shownAt(15, 15), s.westland);
        EXPECT_EQ(shownAt(40, 15), s.eastland);
        EXPECT_EQ(shownAt(62, 42), s.lake);
        EXPECT_EQ(questions->mapPane().pixelAt(15, 15), s.westland) << "the picture itself";
    }
}

TEST_F(QuestionSetHover, WhereAreasOverlapTheEarlierInTheFileIsHighlighted) {
    build(areaRecord("StateArea", "Westland", westland) +
          areaRecord("StateArea", "Overlap", Box{20, 10, 39, 29}));
    moveTo(25, 15);
    EXPECT_EQ(questions->hoverIndex(), 0);
    moveTo(35, 15);
    EXPECT_EQ(questions->hoverIndex(), 1);
    moveTo(25, 15);
    EXPECT_EQ(questions->hoverIndex(), 1) << "still inside the highlighted area";
}

class QuestionSetFlow : public QuestionSetTest {};

TEST_F(QuestionSetFlow, TakesEachIncludedItemOnceAndSkipsTheRest) {
    build(testData());
    struct Case {
        std::int16_t flags[4];
        std::set<std::string> asked;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {"Westland", "Eastland"}},
        {{0, 1, 0, 0}, {"Blue Lake"}},
        {{0, 0, 1, 0}, {"Capital of Westland"}},
        {{0, 0, 0, 1}, {"Largest city of Eastland"}},
        {{1, 1, 1, 7},
         {"Westland", "Eastland", "Blue Lake", "Capital of Westland", "Largest city of Eastland"}},
        {{0, 0, 0, 0}, {}},
    };
    const QuestionCategory categories[] = {QuestionCategory::StateArea, QuestionCategory::WaterArea,
                                           QuestionCategory::CapitalCity,
                                           QuestionCategory::LargestCity};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) questions->includeFlag(categories[i]) = c.flags[i];
        questions->resetAll();
        std::multiset<std::string> asked;
        while (NamedItem* item = questions->takeNextQuestion()) {
            EXPECT_EQ(questions->current(), item);
            asked.insert(item->name());
        }
        EXPECT_EQ(asked, std::multiset<std::string>(c.asked.begin(), c.asked.end()));
        EXPECT_TRUE(questions->order().atEnd());
        EXPECT_NE(questions->current(), nullptr) << "left on the last item looked at";
    }
}

TEST_F(QuestionSetFlow, AnAnswerGoesToTheControllerAndStaysWithTheItemUntilTheNextReset) {
    build(testData());
    questions->resetAll();
    NamedItem* first = questions->takeNextQuestion();
    ASSERT_NE(first, nullptr);
    questions->recordAnswer(true);
    EXPECT_EQ(first->status(), AnswerStatus::Correct);
    NamedItem* second = questions->takeNextQuestion();
    ASSERT_NE(second, nullptr);
    questions->recordAnswer(false);
    EXPECT_EQ(second->status(), AnswerStatus::Incorrect);
    EXPECT_EQ(feedback.verdicts, (std::vector<bool>{true, false}));

    questions->resetAll();
    for (std::int16_t i = 0; i < questions->items().count(); ++i) {
        EXPECT_EQ(questions->items()[i]->status(), AnswerStatus::Remaining);
    }
    EXPECT_EQ(questions->order().position(), 0);
}

}  // namespace
