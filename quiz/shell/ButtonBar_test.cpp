#include "shell/ButtonBar.h"

#include <memory>
#include <vector>

#include "shell/Colours.h"
#include "shell/MainWindow.h"
#include "shell/ShellTestSupport.h"
#include "shell/StatusField.h"

namespace {

struct Placement {
    int x, width;
};

// The bar's cells, left to right: the status field and the five command cells.
std::vector<RECT> cellRects(ButtonBar& bar) {
    std::vector<RECT> out;
    for (kit::Window* child : bar.children()) out.push_back(child->windowRect());
    return out;
}

void expectCells(ButtonBar& bar, const std::vector<Placement>& want, const char* what) {
    std::vector<RECT> got = cellRects(bar);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].left, want[i].x) << what << ", cell " << i;
        EXPECT_EQ(got[i].right - got[i].left, want[i].width) << what << ", cell " << i;
        EXPECT_EQ(got[i].top, 3) << what << ", cell " << i;
        EXPECT_EQ(got[i].bottom - got[i].top, 26) << what << ", cell " << i;
    }
}

const std::vector<Placement> kBar632 = {{4, 359},  {367, 72}, {443, 47},
                                        {494, 41}, {539, 47}, {590, 35}};
const std::vector<Placement> kBar640 = {{4, 364},  {372, 73}, {449, 48},
                                        {501, 42}, {547, 48}, {599, 35}};

TEST(CellSpan, ShareOfTheBarWithTheProductTakenUnsigned) {
    struct Case {
        std::int16_t width, percent, span;
    } cases[] = {
        {632, 58, 361},                                             // 624 x 58 = 36192, above 32767
        {640, 58, 366},                                             // 632 x 58 = 36656
        {632, 12, 74},  {640, 6, 37}, {1024, 58, 589}, {8, 58, 0},  // no room at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonBar::cellSpan(c.width, c.percent), c.span) << c.width << " x " << c.percent;
    }
}

class ButtonBarTest : public shelltest::ShellTest {
protected:
    std::unique_ptr<MainWindow> window;
    void SetUp() override {
        ShellTest::SetUp();
        window = std::make_unique<MainWindow>();
        pump();
    }
    void TearDown() override {
        window.reset();
        ShellTest::TearDown();
    }
    HWND bar() { return window->buttonBar().handle(); }
    COLORREF barPixel(int x, int y) { return pixelOf(bar(), x, y); }
    // The frame's outer size for a client area `width` wide.
    void resizeClientTo(int width) {
        SetWindowPos(window->handle(), 0, 0, 0, width + 8, 480, SWP_NOMOVE | SWP_NOZORDER);
    }
};

TEST_F(ButtonBarTest, CellsOfA632PixelBar) {
    RECT barRect = window->buttonBar().windowRect();
    EXPECT_EQ(barRect.right - barRect.left, 632);
    EXPECT_EQ(barRect.bottom - barRect.top, 32);
    EXPECT_EQ(barRect.top, 420);
    expectCells(window->buttonBar(), kBar632, "632-pixel bar");
}

TEST_F(ButtonBarTest, CellsFollowAResizeAtTheNextPaint) {
    resizeClientTo(640);
    RECT barRect = window->buttonBar().windowRect();
    ASSERT_EQ(barRect.right - barRect.left, 640);
    expectCells(window->buttonBar(), kBar632, "before the bar has painted");
    pump();
    expectCells(window->buttonBar(), kBar640, "640-pixel bar");
    RECT button = window->startButton().windowRect();
    EXPECT_EQ(button.right - button.left, 73) << "the push button follows its cell";
    resizeClientTo(632);
    pump();
    expectCells(window->buttonBar(), kBar632, "back to 632");
}

TEST_F(ButtonBarTest, RaisedBevelAroundALightGreyFace) {
    // A 2-pixel pen along an edge of the client area covers one row or column inside it.
    struct Pixel {
        int x, y;
        COLORREF colour;
        const char* what;
    } pixels[] = {
        {0, 15, colour::white, "left edge"},
        {200, 0, colour::white, "top edge"},
        {200, 31, colour::grey, "bottom edge"},
        {631, 15, colour::grey, "right edge"},
        {0, 31, colour::grey, "bottom-left corner"},
        {631, 0, colour::grey, "top-right corner"},
        {1, 15, colour::lightGrey, "face by the left"},
        {200, 1, colour::lightGrey, "face under the top"},
        {365, 15, colour::lightGrey, "gap between cells"},
        {200, 30, colour::lightGrey, "face over the bottom"},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(barPixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(ButtonBarTest, ABarWidenedPaintsWhereItsCellsUsedToBe) {
    resizeClientTo(640);
    pump();
    // Columns that the cells of the 632-pixel bar covered and those of the 640-pixel bar do not:
    // the bar's face again, not what the buttons left there.
    for (int x : {368, 369, 445, 446, 497, 543, 595, 634, 635}) {
        EXPECT_EQ(barPixel(x, 15), colour::lightGrey) << "column " << x;
    }
    EXPECT_EQ(barPixel(639, 15), colour::grey) << "the new right edge";
}

}  // namespace
