#include "shell/MapPane.h"

#include <functional>
#include <memory>
#include <vector>

#include "TerlixResources.h"
#include "geodata/Region.h"
#include "kit/FrameWindow.h"
#include "kit/MemorySurface.h"
#include "kit/Pane.h"
#include "shell/ShellTestSupport.h"
#include "shell/TestBitmap.h"

namespace {

using quiztest::bmp;

constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A 64 x 48 map of its own: green, a blue lake at (30..39, 20..29), a black border along row 10.
COLORREF testMap(int x, int y) {
    if (y == 10) return kBlack;
    if (x >= 30 && x < 40 && y >= 20 && y < 30) return kBlue;
    return kGreen;
}

struct RecordingQuestionSet : MapHoverTarget {
    std::vector<kit::MouseEvent> moves;
    int leaves = 0;
    void hover(const kit::MouseEvent& event) override { moves.push_back(event); }
    void mouseLeft() override { ++leaves; }
};

// Answers as an area question does: the first press takes the question off the map.
struct AreaQuestion : MapAnswerTarget {
    MapPane* pane = nullptr;
    std::vector<POINT> answers;
    void answerAt(std::int16_t x, std::int16_t y) override {
        pane->setActiveQuestion(nullptr);
        answers.push_back(POINT{x, y});
    }
};

constexpr int kBlankPicture = 9;

class MapPaneTest : public shelltest::ShellTest {
protected:
    std::vector<unsigned char> mapBytes = bmp(64, 48, testMap);
    std::vector<unsigned char> blankBytes = bmp(64, 48, [](int, int) { return kWhite; });
    PictureResource pictures[2] = {{resources::kMapPicture, nullptr, 0},
                                   {kBlankPicture, nullptr, 0}};
    std::unique_ptr<kit::FrameWindow> frame;
    kit::Pane* content = nullptr;
    MapPane* map = nullptr;
    RecordingQuestionSet questionSet;
    AreaQuestion question;

    void SetUp() override {
        ShellTest::SetUp();
        pictures[0].data = mapBytes.data();
        pictures[0].size = mapBytes.size();
        pictures[1].data = blankBytes.data();
        pictures[1].size = blankBytes.size();
        static ResourceTable table;
        table = ResourceTable{pictures, {}, {}};
        startApplication(WinRegisterResources(table));
        frame =
            std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "Map");
        content = &frame->makeChild<kit::Pane>(kit::Layout::fixed(20, 30, 300, 200));
        map = &content->makeChild<MapPane>(questionSet);
        question.pane = map;
        frame->show();
        content->show();
        map->show();
    }
    void TearDown() override {
        frame.reset();
        ShellTest::TearDown();
    }
    COLORREF shown(int x, int y) { return pixelOf(map->handle(), x, y); }
    void pressAt(int x, int y, win::MouseButton button = win::MouseButton::Left) {
        click(frame->handle(), 20 + x, 30 + y, button);
    }
};

TEST_F(MapPaneTest, ShowsThePictureUnscaledFromItsTopLeftCorner) {
    EXPECT_EQ(map->activeQuestion(), nullptr);
    EXPECT_EQ(shown(0, 0), kGreen);
    EXPECT_EQ(shown(35, 25), kBlue);
    EXPECT_EQ(shown(12, 10), kBlack);
    EXPECT_EQ(map->pixelAt(35, 25), kBlue);
    EXPECT_EQ(map->pixelAt(29, 25), kGreen);
}

TEST_F(MapPaneTest, APaintCopiesTheUpdateRectanglePlusTwoPixelsFromTheSamePlace) {
    kit::Bitmap blank(app->instance(), kBlankPicture);
    kit::MemorySurface target;
    target.select(blank);
    map->copyPicture(target, RECT{28, 8, 34, 22});
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool copied = x >= 28 && x < 36 && y >= 8 && y < 24;
            EXPECT_EQ(target.pixelAt(x, y), copied ? testMap(x, y) : kWhite) << x << "," << y;
        }
    }
    target.deselect();
}

TEST_F(MapPaneTest, PenAndLinesDrawOnThePictureAndARepaintShowsThem) {
    map->selectMapPen(kWhite);
    map->drawMapLine(1, 5, 11, 5);
    map->releaseMapPen();
    EXPECT_EQ(map->pixelAt(1, 5), kWhite);
    EXPECT_EQ(map->pixelAt(10, 5), kWhite);
    EXPECT_EQ(map->pixelAt(11, 5), kGreen) << "a line leaves out its end point";
    EXPECT_EQ(shown(5, 5), kGreen) << "the screen waits for a repaint";
    map->surface().invalidate(RECT{0, 4, 12, 6}, false);
    pump();
    EXPECT_EQ(shown(5, 5), kWhite);
    EXPECT_EQ(shown(11, 5), kGreen);
}

TEST_F(MapPaneTest, RegionsSampleTheirColourAndFillThemselvesOnTheMap) {
    ValueArray<::Run> lakeRuns(2);
    lakeRuns.append(::Run{31, 22, 38, 22});
    lakeRuns.append(::Run{31, 23, 38, 23});
    Region lake(std::move(lakeRuns), *map);
    EXPECT_EQ(lake.colour(), kBlue);
    ValueArray<::Run> stateRuns(1);
    stateRuns.append(::Run{2, 12, 20, 12});
    Region state(std::move(stateRuns), *map);
    EXPECT_EQ(state.colour(), Region::stateColour);

    pump();
    lake.fill(kWhite);
    RECT waiting{};
    ASSERT_TRUE(GetUpdateRect(map->handle(), &waiting, FALSE));
    EXPECT_EQ(waiting.left, 30);
    EXPECT_EQ(waiting.top, 21);
    EXPECT_EQ(waiting.right, 40);
    EXPECT_EQ(waiting.bottom, 25);
    EXPECT_EQ(map->pixelAt(31, 22), kWhite);
    EXPECT_EQ(map->pixelAt(38, 23), kWhite);
    EXPECT_EQ(map->pixelAt(39, 23), kBlue);
    pump();
    EXPECT_EQ(shown(34, 23), kWhite);
    lake.fill(lake.colour());
    pump();
    EXPECT_EQ(shown(34, 23), kBlue);
}

TEST_F(MapPaneTest, MouseMovesGoToTheQuestionSetInPictureCoordinates) {
    moveMouse(frame->handle(), 20 + 37, 30 + 24);
    ASSERT_EQ(questionSet.moves.size(), 1u);
    EXPECT_EQ(questionSet.moves[0].x, 37);
    EXPECT_EQ(questionSet.moves[0].y, 24);
    EXPECT_EQ(backend->cursor(), win::CursorShape::Arrow);
}

TEST_F(MapPaneTest, PressesGoToTheActiveQuestionOnlyAndADoubleClickIsTwoPresses) {
    pressAt(35, 25);
    EXPECT_TRUE(question.answers.empty()) << "no question asked";

    for (win::MouseButton button : {win::MouseButton::Left, win::MouseButton::Right}) {
        map->setActiveQuestion(&question);
        pressAt(35, 25, button);
    }
    ASSERT_EQ(question.answers.size(), 2u);
    EXPECT_EQ(question.answers[1].x, 35);
    EXPECT_EQ(question.answers[1].y, 25);

    map->setActiveQuestion(&question);
    pressAt(5, 6);
    pressAt(5, 6);  // within the double-click time and place
    EXPECT_EQ(question.answers.size(), 3u) << "the second press finds no question";
}

TEST_F(MapPaneTest, FollowsItsParentsSize) {
    RECT r = map->windowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    content->move(20, 30, 500, 400);
    r = map->windowRect();
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.bottom, 400);
    pump();
    EXPECT_EQ(shown(35, 25), kBlue) << "still unscaled from (0, 0)";
}

}  // namespace
