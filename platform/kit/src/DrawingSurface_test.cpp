#include "kit/DrawingSurface.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "KitTestSupport.h"
#include "gdi/DeviceCaps.h"
#include "kit/Bitmap.h"
#include "kit/FrameWindow.h"
#include "kit/MemorySurface.h"
#include "kit/Pane.h"

namespace {

using kit::Brush;
using kit::Layout;
using kit::Pen;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A pane whose paint is whatever the test says, with the update rectangle it was given.
struct ScriptedPane : kit::Pane {
    using kit::Pane::Pane;
    std::function<void(kit::WindowSurface&)> painter;
    RECT lastUpdate{};
    int paints = 0;
    int paint() override {
        ++paints;
        lastUpdate = surface().updateRect();
        if (painter) painter(surface());
        return 1;
    }
};

class SurfaceTest : public kittest::KitTest {
protected:
    std::unique_ptr<kit::FrameWindow> frame;
    ScriptedPane* pane = nullptr;
    void SetUp() override {
        KitTest::SetUp();
        frame = std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "F");
        pane = &frame->makeChild<ScriptedPane>(Layout::fixed(10, 20, 100, 60));
    }
    void TearDown() override {
        frame.reset();
        KitTest::TearDown();
    }
    void showAll() {
        frame->show();
        pane->show();
    }
    // A pixel of the pane, read from the frame's framebuffer.
    COLORREF at(int x, int y) const { return screenPixel(frame->handle(), 10 + x, 20 + y); }
};

TEST_F(SurfaceTest, PushedPensAndBrushesDrawAndPopsPutBackWhatWasThere) {
    pane->painter = [](kit::WindowSurface& s) {
        s.pushPen(Pen(kRed));
        s.pushBrush(Brush(kBlue));
        s.rectangle(RECT{0, 0, 20, 20});
        s.popBrush();
        s.popPen();
        s.line(0, 30, 10, 30);  // the DC's own pen again: black, one pixel
        s.pushPen(Pen(kRed, 1));
        s.pushPen(Pen(kBlue, 1));
        s.popPen();
        s.line(0, 40, 10, 40);  // the outer push is back in force
        s.popPen();
    };
    showAll();
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(19, 19), kRed);
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(20, 20), kWhite);
    EXPECT_EQ(at(5, 30), kBlack);
    EXPECT_EQ(at(10, 30), kWhite) << "a line leaves out its end point";
    EXPECT_EQ(at(5, 40), kRed);
}

TEST_F(SurfaceTest, InvalidationWithAndWithoutErase) {
    bool fill = true;
    pane->painter = [&](kit::WindowSurface& s) {
        if (!fill) return;
        s.pushPen(Pen(kRed));
        s.pushBrush(Brush(kRed));
        s.rectangle(s.clientRect());
        s.popBrush();
        s.popPen();
    };
    showAll();
    EXPECT_EQ(at(50, 30), kRed);
    fill = false;
    pane->surface().invalidate(RECT{40, 20, 60, 40}, false);
    EXPECT_EQ(pane->surface().updateRect().left, 40);
    pump();
    EXPECT_EQ(pane->lastUpdate.left, 40);
    EXPECT_EQ(pane->lastUpdate.bottom, 40);
    EXPECT_EQ(at(50, 30), kRed) << "without erase the old pixels stay";
    pane->surface().invalidate(RECT{40, 20, 60, 40}, true);
    pump();
    EXPECT_EQ(at(50, 30), kWhite) << "erasing fills with the window colour";
    EXPECT_EQ(at(70, 30), kRed) << "outside the rectangle nothing is repainted";
}

TEST_F(SurfaceTest, TextIsCutWhereTheClipSays) {
    kit::Font font(kit::FontDescription{.face = "Helv", .tenthsOfPoint = 160, .weight = FW_BLACK});
    pane->painter = [&](kit::WindowSurface& s) {
        s.clipTo(RECT{2, 2, 50, 30});
        s.pushFont(font);
        s.setTextColour(kBlack);
        s.setBackColour(kWhite);
        s.text(2, 2, "WWWWWWWWWWWWWWWW");
        s.popFont();
    };
    showAll();
    bool inked = false;
    for (int y = 2; y < 30; ++y) inked = inked || at(49, y) == kBlack;
    EXPECT_TRUE(inked) << "the text reaches the clip's edge";
    for (int y = 0; y < 60; ++y) EXPECT_NE(at(50, y), kBlack) << "row " << y;
}

struct Density {
    const char* dpi;
    int tenths;
    int pixels;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Density& c, std::ostream* out) { *out << c.dpi; }

class FontTest : public kittest::KitTest, public ::testing::WithParamInterface<Density> {
protected:
    void TearDown() override {
        unsetenv("WIN_DPI");
        gdi::rereadDensityForTests();
        KitTest::TearDown();
    }
};

TEST_P(FontTest, TenthsOfAPointBecomeTheCellHeightAtTheDisplaysDensity) {
    setenv("WIN_DPI", GetParam().dpi, 1);
    gdi::rereadDensityForTests();
    kit::Font font(kit::FontDescription{
        .face = "Helv", .tenthsOfPoint = GetParam().tenths, .weight = FW_BLACK});
    EXPECT_EQ(font.pixelHeight(), GetParam().pixels);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ before = SelectObject(dc, font.handle());
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, GetParam().pixels);
    SelectObject(dc, before);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Densities, FontTest,
                         ::testing::Values(Density{"96", 160, 21}, Density{"120", 160, 26},
                                           Density{"96", 80, 10}, Density{"120", 80, 13}));

class MemorySurfaceTest : public SurfaceTest {
protected:
    // A 30 x 20 picture: red left of column 15, blue from there, a black pixel at (3, 4).
    std::vector<unsigned char> bmp = kittest::makeBmp(30, 20, [](int x, int y) {
        if (x == 3 && y == 4) return kBlack;
        return x < 15 ? kRed : kBlue;
    });
    PictureResource pictures[1] = {{7, nullptr, 0}};
    ResourceTable table{};
    void SetUp() override {
        pictures[0].data = bmp.data();
        pictures[0].size = bmp.size();
        table.bitmaps = pictures;
        SurfaceTest::SetUp();
        frame.reset();
        useResources(table);
        frame = std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "F");
        pane = &frame->makeChild<ScriptedPane>(Layout::fixed(10, 20, 100, 60));
    }
};

TEST_F(MemorySurfaceTest, HoldsAResourceBitmapReadsAndDrawsOnItAndCopiesItToAWindow) {
    kit::Bitmap picture(app->instance(), 7);
    ASSERT_TRUE(picture.valid());
    EXPECT_EQ(picture.size().cx, 30);
    EXPECT_EQ(picture.size().cy, 20);
    kit::MemorySurface memory;
    memory.select(picture);
    EXPECT_EQ(memory.pixelAt(3, 4), kBlack);
    EXPECT_EQ(memory.pixelAt(20, 4), kBlue);
    memory.pushPen(Pen(kWhite));
    memory.line(0, 10, 5, 10);
    memory.popPen();
    EXPECT_EQ(memory.pixelAt(4, 10), kWhite);
    EXPECT_EQ(memory.pixelAt(5, 10), kRed);

    pane->painter = [&](kit::WindowSurface& s) {
        memory.copyTo(s, POINT{40, 5}, SIZE{10, 10}, POINT{10, 2});
    };
    showAll();
    EXPECT_EQ(at(44, 5), kRed);
    EXPECT_EQ(at(45, 5), kBlue);
    EXPECT_EQ(at(49, 14), kBlue);
    EXPECT_EQ(at(50, 14), kWhite);
    EXPECT_EQ(at(40, 15), kWhite);
    memory.deselect();
}

TEST_F(MemorySurfaceTest, AMissingBitmapLeavesTheOwnerEmpty) {
    kit::Bitmap missing(app->instance(), 8);
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.size().cx, 0);
}

// A refused select changes nothing: the bitmap selected after it is given back by deselect,
// and another surface can then hold it.
TEST_F(MemorySurfaceTest, ARefusedSelectLeavesTheSurfaceAsItWas) {
    kit::Bitmap missing(app->instance(), 8);
    kit::Bitmap picture(app->instance(), 7);
    kit::MemorySurface first;
    EXPECT_FALSE(first.select(missing));
    EXPECT_TRUE(first.select(picture));
    kit::MemorySurface second;
    EXPECT_FALSE(second.select(picture)) << "a bitmap is in one surface at a time";
    EXPECT_EQ(first.pixelAt(3, 4), kBlack);
    first.deselect();
    EXPECT_TRUE(second.select(picture));
    EXPECT_EQ(second.pixelAt(3, 4), kBlack);
    second.deselect();
}

}  // namespace
