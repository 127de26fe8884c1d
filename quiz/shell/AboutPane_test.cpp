#include "shell/AboutPane.h"

#include <memory>
#include <vector>

#include "TerlixResources.h"
#include "kit/Application.h"
#include "shell/Colours.h"
#include "shell/ContentPane.h"
#include "shell/MainWindow.h"
#include "shell/MapPane.h"
#include "shell/ShellTestSupport.h"

namespace {

struct RecordingQuestionSet : MapHoverTarget {
    std::vector<kit::MouseEvent> moves;
    int leaves = 0;
    void hover(const kit::MouseEvent& event) override { moves.push_back(event); }
    void mouseLeft() override { ++leaves; }
};

struct RecordingQuestion : MapAnswerTarget {
    int answers = 0;
    void answerAt(std::int16_t, std::int16_t) override { ++answers; }
};

class AboutPaneTest : public shelltest::ShellTest {
protected:
    std::unique_ptr<MainWindow> window;
    RecordingQuestionSet questionSet;
    RecordingQuestion question;
    MapPane* map = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        window = std::make_unique<MainWindow>();
        pump();
    }
    void TearDown() override {
        window.reset();
        ShellTest::TearDown();
    }
    // What the question set does when loading begins: the map behind the About pane.
    void addMap() {
        map = &window->contentPane().makeChild<MapPane>(questionSet);
        map->show();
        map->setActiveQuestion(&question);
    }
    AboutPane& about() { return window->aboutPane(); }
    COLORREF at(int x, int y) { return pixelOf(about().handle(), x, y); }
    // A point of the content pane, in the frame's client coordinates (the content pane is at 0, 0).
    void pressContent(int x, int y) { click(window->handle(), x, y); }
};

TEST_F(AboutPaneTest, RaisedPanelWithATwoPixelBevelAndThePicture) {
    RECT r = about().windowRect();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 520);
    EXPECT_EQ(r.bottom - r.top, 390);
    struct Pixel {
        int x, y;
        COLORREF colour;
        const char* what;
    } pixels[] = {
        {0, 100, colour::black, "frame, left"},
        {100, 0, colour::black, "frame, top"},
        {519, 100, colour::black, "frame, right"},
        {100, 389, colour::black, "frame, bottom"},
        {1, 100, colour::white, "highlight column 1"},
        {2, 100, colour::white, "highlight column 2"},
        {100, 1, colour::white, "highlight row 1"},
        {100, 2, colour::white, "highlight row 2"},
        {518, 100, colour::grey, "shadow column 1"},
        {517, 100, colour::grey, "shadow column 2"},
        {100, 388, colour::grey, "shadow row 1"},
        {100, 387, colour::grey, "shadow row 2"},
        {3, 100, colour::lightGrey, "face left"},
        {100, 386, colour::lightGrey, "face below"},
        {0, 0, colour::white, "top-left mitre"},
        {3, 3, colour::white, "top-left mitre"},
        {518, 388, colour::black, "bottom-right mitre"},
        {517, 387, colour::black, "bottom-right mitre"},
        {516, 386, colour::lightGrey, "the mitre leaves out its end point"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(at(p.x, p.y), p.colour) << p.what << " " << p.x << "," << p.y;

    kit::Bitmap picture(app->instance(), resources::kAboutPicture);
    ASSERT_EQ(picture.size().cx, 500);
    ASSERT_EQ(picture.size().cy, 330);
    kit::MemorySurface original;
    original.select(picture);
    for (POINT p : {POINT{0, 0}, POINT{250, 40}, POINT{499, 319}, POINT{120, 200}}) {
        EXPECT_EQ(at(10 + p.x, 10 + p.y), original.pixelAt(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(at(9, 100), colour::lightGrey) << "the picture starts at (10, 10)";
    EXPECT_EQ(at(510, 100), colour::lightGrey) << "and is 500 wide";
    original.deselect();
}

TEST_F(AboutPaneTest, LiesInFrontOfTheMapAndTakesTheMouseWhereTheyOverlap) {
    addMap();
    pump();
    EXPECT_EQ(window->contentPane().children().front(), &about()) << "created first, in front";
    RECT mapRect = map->windowRect();
    EXPECT_EQ(mapRect.right, 632);
    moveMouse(window->handle(), 300, 200);
    pressContent(300, 200);
    EXPECT_TRUE(questionSet.moves.empty());
    EXPECT_EQ(question.answers, 0);
    kit::Bitmap picture(app->instance(), resources::kAboutPicture);
    kit::MemorySurface shown;
    shown.select(picture);
    for (POINT p : {POINT{300, 200}, POINT{100, 60}, POINT{500, 300}}) {
        EXPECT_EQ(screenPixel(window->handle(), p.x, p.y), shown.pixelAt(p.x - 60, p.y - 20))
            << "the About picture, not the map, at " << p.x << "," << p.y;
    }
    shown.deselect();
    moveMouse(window->handle(), 20, 200);
    pressContent(20, 200);
    ASSERT_EQ(questionSet.moves.size(), 1u);
    EXPECT_EQ(questionSet.moves[0].x, 20);
    EXPECT_EQ(question.answers, 1);
}

TEST_F(AboutPaneTest, OkHidesItAndTheMapIsRepaintedUnderIt) {
    addMap();
    pump();
    clickOn(about().okButton().handle());
    EXPECT_FALSE(about().isVisible());
    for (POINT p : {POINT{60, 20}, POINT{300, 200}, POINT{565, 395}, POINT{260, 360}}) {
        EXPECT_EQ(screenPixel(window->handle(), p.x, p.y), map->pixelAt(p.x, p.y))
            << "map pixel " << p.x << "," << p.y;
    }
    pressContent(300, 200);
    EXPECT_EQ(question.answers, 1) << "the map takes the press once the pane has gone";
}

TEST_F(AboutPaneTest, AboutShowsItAgainAtTheSamePlaceInFront) {
    addMap();
    pump();
    clickOn(about().okButton().handle());
    ASSERT_FALSE(about().isVisible());
    RECT before = about().windowRect();
    clickOn(window->aboutButton().handle());
    EXPECT_TRUE(about().isVisible());
    RECT after = about().windowRect();
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(pixelOf(about().handle(), 100, 0), colour::black) << "painted at once";
    pressContent(300, 200);
    EXPECT_EQ(question.answers, 0);
    window->onAbout();  // already shown: nothing changes
    EXPECT_TRUE(about().isVisible());
}

TEST_F(AboutPaneTest, KeepsItsPlaceWhenTheWindowGrows) {
    SetWindowPos(window->handle(), 0, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    RECT content = window->contentPane().windowRect();
    EXPECT_EQ(content.right, 792);
    EXPECT_EQ(content.bottom, 540);
    RECT r = about().windowRect();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 570);
    EXPECT_EQ(r.bottom, 400);
}

}  // namespace
