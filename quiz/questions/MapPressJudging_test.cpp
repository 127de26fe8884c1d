// Presses on the real map, judged with the real data file: the places where the map draws no
// state (rivers, lakes, border lines) and the places that must stay wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geodata/Area.h"
#include "geodata/QuestionSet.h"
#include "questions/QuizTestSupport.h"
#include "shell/MapPane.h"

namespace {

class RealMap : public quiztest::RealDataTest {
protected:
    Area& area(const std::string& name) { return dynamic_cast<Area&>(item(name)); }
};

TEST_F(RealMap, PressesWhereTheMapDrawsNoStateAreJudgedFairly) {
    struct Press {
        const char* asked;
        int x, y;
        bool right;
        const char* place;
    };
    const Press presses[] = {
        {"Texas", 320, 290, true, "the Brazos River inside Texas"},
        {"Oklahoma", 320, 290, false, "the Brazos River inside Texas"},
        {"Texas", 239, 315, true, "the Rio Grande between Texas and its border with Mexico"},
        {"Montana", 238, 72, true, "the Missouri River inside Montana"},
        {"North Dakota", 238, 72, false, "the Missouri River inside Montana"},
        {"Florida", 533, 355, true, "Lake Okeechobee"},
        {"Georgia", 533, 355, false, "Lake Okeechobee"},
        {"Utah", 174, 155, true, "Great Salt Lake"},
        {"Nevada", 174, 155, false, "Great Salt Lake"},
        {"Rhode Island", 597, 134, true, "Rhode Island's outline on the coast"},
        {"Rhode Island", 590, 130, true, "the border of Rhode Island and Connecticut"},
        {"Connecticut", 590, 130, true, "the border of Rhode Island and Connecticut"},
        {"Massachusetts", 590, 130, false, "the border of Rhode Island and Connecticut"},
        {"Delaware", 558, 175, true, "the border of Delaware and Maryland"},
        {"Maryland", 558, 175, true, "the border of Delaware and Maryland"},
        {"New Jersey", 558, 175, false, "the border of Delaware and Maryland"},
        // The Mississippi is the border here and no border line runs beside it: the walks meet
        // Arkansas on one side and Tennessee on the other, so the river counts for neither.
        {"Arkansas", 412, 247, false, "the Mississippi between Arkansas and Tennessee"},
        {"Tennessee", 412, 247, false, "the Mississippi between Arkansas and Tennessee"},
        {"Michigan", 435, 120, false, "Lake Michigan between Wisconsin and Michigan"},
        {"Michigan", 445, 100, false, "Lake Michigan between Michigan's two peninsulas"},
        {"Wisconsin", 435, 120, false, "Lake Michigan between Wisconsin and Michigan"},
        {"Florida", 10, 10, false, "the sea"},
        {"Oklahoma", 305, 285, false, "inside Texas"},
        {"Mississippi River", 371, 90, true, "one pixel beside the Mississippi"},
        {"Mississippi River", 373, 90, false, "three pixels beside the Mississippi"},
        {"Lake Michigan", 435, 120, true, "Lake Michigan"},
    };
    const AreaTable& table = questions->areaTable();
    for (const Press& press : presses) {
        EXPECT_EQ(table.answers(area(press.asked), static_cast<std::int16_t>(press.x),
                                static_cast<std::int16_t>(press.y)),
                  press.right)
            << press.asked << " asked, a press on " << press.place << " at (" << press.x << ", "
            << press.y << ")";
    }
}

// The table answers the hit test exactly as the regions do, on every pixel of the map.
TEST_F(RealMap, AreaAtIsTheFirstRegionInFileOrderOnEveryPixel) {
    const AreaTable& table = questions->areaTable();
    PointerList<Region>& areas = questions->areas();
    ASSERT_EQ(table.width(), 645);
    ASSERT_EQ(table.height(), 430);
    int mismatches = 0;
    for (std::int16_t y = 0; y < 430; ++y) {
        for (std::int16_t x = 0; x < 645; ++x) {
            std::int16_t expected = AreaTable::none;
            for (std::int16_t i = 0; i < areas.count() && expected == AreaTable::none; ++i) {
                if (areas[i]->contains(x, y)) expected = i;
            }
            if (table.areaAt(x, y) != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << "): " << table.areaAt(x, y)
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The press goes through the map pane to the asked area, which uses the table.
TEST_F(RealMap, APressOnALakeInsideTheAskedStateIsRightOnTheMap) {
    questions->includeFlag(QuestionCategory::StateArea) = 1;
    questions->resetAll();
    while (NamedItem* next = questions->takeNextQuestion()) {
        if (next->name() != "Utah") continue;
        next->ask();
        break;
    }
    ASSERT_EQ(questions->mapPane().activeQuestion(), &area("Utah"));
    moveMouse(frame->handle(), 174, 155);
    click(frame->handle(), 174, 155);
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{true});
}

}  // namespace
