#include "gdi/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gdi/DeviceCaps.h"
#include "gdi/GdiObject.h"
#include "gdi/GdiTestSupport.h"

namespace gdi::test {
namespace {

RECT rc(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

TEST(Objects, SelectObjectReturnsWhatWasSelectedOfThatKind) {
    Canvas c(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(c.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(c.dc(), 0), 0);
    EXPECT_EQ(SelectObject(0, pen), 0);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(c.dc(), pen), 0) << "a deleted handle is stale";
}

// Deleting a selected object leaves it working for the DC until it is selected out, and the
// program's handle is gone at once.
TEST(Objects, DeletingASelectedObjectIsDeferred) {
    Canvas c(3, 1);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), red);
    EXPECT_TRUE(DeleteObject(red));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(red, sizeof lb, &lb), 0);
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 2, 1, PATCOPY));
    EXPECT_EQ(c.picture(), rows({"rr."}));
    EXPECT_EQ(SelectObject(c.dc(), old), red);  // the last use: now it is freed
    EXPECT_EQ(findObject(red), nullptr);
    EXPECT_EQ(usedObject(red), nullptr);
}

TEST(Objects, StockObjectsAreNeverDeleted) {
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0) << index;
        EXPECT_FALSE(DeleteObject(stock)) << index;
        EXPECT_EQ(GetStockObject(index), stock);
        EXPECT_NE(findObject(stock), nullptr);
    }
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(99), 0);
}

TEST(Objects, GetObjectDescribesEachKind) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGBRUSH lb{};
    GetObject(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    LOGFONT lf{};
    GetObject(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Helv");
    HBITMAP bitmap = CreateBitmap(10, 3, 1, 4, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof bm));
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 4);
    EXPECT_EQ(bm.bmWidthBytes, 6);  // 40 bits, rounded up to whole words
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetObject(region, sizeof bm, &bm), 0);
    for (HGDIOBJ h : {pen, brush, font, bitmap, region}) EXPECT_TRUE(DeleteObject(h));
}

TEST(Objects, ABitmapIsInOneMemoryDcAtATime) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    EXPECT_NE(oldA, 0);
    EXPECT_EQ(SelectObject(b, bitmap), 0);
    SelectObject(a, oldA);
    HGDIOBJ oldB = SelectObject(b, bitmap);
    EXPECT_NE(oldB, 0);
    SelectObject(b, oldB);
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Objects, DeletingTheDcReleasesItsObjects) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));  // deferred
    EXPECT_NE(usedObject(bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(usedObject(bitmap), nullptr);
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(DeviceContexts, SaveAndRestoreBringBackTheState) {
    Canvas c(2, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetTextColor(c.dc(), RGB(1, 1, 1));
    int first = SaveDC(c.dc());
    EXPECT_EQ(first, 1);
    SelectObject(c.dc(), red);
    SetTextColor(c.dc(), RGB(2, 2, 2));
    SetWindowOrg(c.dc(), 5, 5);
    IntersectClipRect(c.dc(), 5, 5, 6, 6);
    EXPECT_EQ(SaveDC(c.dc()), 2);
    SetTextColor(c.dc(), RGB(3, 3, 3));
    EXPECT_TRUE(DeleteObject(red));  // held by the current and the saved state
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(2, 2, 2));
    EXPECT_NE(usedObject(red), nullptr);
    EXPECT_TRUE(RestoreDC(c.dc(), first));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 1, 1));
    EXPECT_EQ(usedObject(red), nullptr);
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), RGB(255, 255, 255)) << "the clip came back too";
    EXPECT_FALSE(RestoreDC(c.dc(), 1)) << "nothing is saved any more";
}

TEST(DeviceContexts, LogicalAndDeviceCoordinates) {
    Canvas c(4, 4);
    SetWindowOrg(c.dc(), 10, 20);
    EXPECT_EQ(SetViewportOrg(c.dc(), 1, 2), 0u);
    POINT p[2] = {{10, 20}, {12, 23}};
    EXPECT_TRUE(LPtoDP(c.dc(), p, 2));
    EXPECT_EQ(p[0].x, 1);
    EXPECT_EQ(p[0].y, 2);
    EXPECT_EQ(p[1].x, 3);
    EXPECT_EQ(p[1].y, 5);
    EXPECT_TRUE(DPtoLP(c.dc(), p, 2));
    EXPECT_EQ(p[1].x, 12);
    EXPECT_EQ(p[1].y, 23);
    SetPixel(c.dc(), 11, 21, RGB(0, 0, 0));  // device (2, 3)
    SetWindowOrg(c.dc(), 0, 0);
    SetViewportOrg(c.dc(), 0, 0);
    EXPECT_EQ(GetPixel(c.dc(), 2, 3), RGB(0, 0, 0));
    EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetMapMode(c.dc(), 2), 0) << "only MM_TEXT";
}

TEST(Clipping, ClipRegionsFromEveryCall) {
    Canvas c(6, 3);
    HRGN region = CreateRectRgn(1, 0, 5, 3);
    EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
    DeleteObject(region);  // the DC keeps a copy
    EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 1, 4, 2), COMPLEXREGION);
    PatBlt(c.dc(), 0, 0, 6, 3, BLACKNESS);
    EXPECT_EQ(c.picture(), rows({"x####x", "x#xx#x", "x####x"})) << "x: outside the clip";
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(SelectClipRgn(c.dc(), 0), SIMPLEREGION);
    EXPECT_EQ(c.picture(), rows({".####.", ".#..#.", ".####."}));
    EXPECT_EQ(IntersectClipRect(c.dc(), 0, 0, 1, 3), SIMPLEREGION);
    PatBlt(c.dc(), 0, 0, 6, 3, BLACKNESS);
    SelectClipRgn(c.dc(), 0);
    EXPECT_EQ(c.picture(), rows({"#####.", "##..#.", "#####."}));
}

TEST(Clipping, SelectingARegionObjectSetsTheClip) {
    Canvas c(4, 1);
    HRGN region = CreateRectRgn(2, 0, 4, 1);
    EXPECT_EQ(SelectObject(c.dc(), region), static_cast<HGDIOBJ>(SIMPLEREGION));
    PatBlt(c.dc(), 0, 0, 4, 1, BLACKNESS);
    EXPECT_EQ(c.picture(), rows({"xx##"}));
    EXPECT_TRUE(DeleteObject(region));
}

// A window DC draws at its origin in the framebuffer, never outside the visible region, and
// marks what it changed.
class WindowDc : public ::testing::Test {
protected:
    void SetUp() override {
        visible = Region(rc(2, 1, 8, 5));
        visible.subtract(rc(5, 1, 8, 3));  // a sibling above covers the top-right
        hdc = createWindowDc(0x1234, &framebuffer, POINT{2, 1}, visible);
        framebuffer.takeDirty();
    }
    void TearDown() override { releaseWindowDc(hdc); }

    std::string framebufferPicture() {
        std::string out;
        for (int y = 0; y < framebuffer.height; ++y) {
            for (int x = 0; x < framebuffer.width; ++x) {
                out.push_back(symbolOf(colorFromPixel(framebuffer.row(y)[x])));
            }
            out.push_back('\n');
        }
        return out;
    }

    Surface framebuffer{10, 6};
    Region visible;
    HDC hdc = 0;
};

TEST_F(WindowDc, DrawsOnlyInsideTheVisibleRegion) {
    EXPECT_EQ(windowOfDc(hdc), 0x1234);
    EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 4);
    RECT all{-5, -5, 50, 50};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(framebufferPicture(), rows({"..........", "..###.....", "..###.....", "..######..",
                                          "..######..", ".........."}));
    auto dirty = framebuffer.takeDirty();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].left, 2);
    EXPECT_EQ(dirty[0].top, 1);
    EXPECT_EQ(dirty[0].right, 8);
    EXPECT_EQ(dirty[0].bottom, 5);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 4, 0), CLR_INVALID) << "under the sibling";
}

TEST_F(WindowDc, BlitsFromAMemoryDcAreClipped) {
    Canvas picture(8, 8);
    PatBlt(picture.dc(), 0, 0, 8, 8, BLACKNESS);
    BitBlt(hdc, 1, 1, 8, 8, picture.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(framebufferPicture(), rows({"..........", "..........", "...##.....", "...#####..",
                                          "...#####..", ".........."}));
    // And back: what the window shows can be copied out.
    Canvas copy(3, 1);
    BitBlt(copy.dc(), 0, 0, 3, 1, hdc, 0, 2, SRCCOPY);
    EXPECT_EQ(copy.picture(), rows({".##"}));
}

TEST_F(WindowDc, StopsDrawingWhenItsSurfaceGoesAway) {
    detachSurface(&framebuffer);
    RECT all{0, 0, 6, 4};
    EXPECT_TRUE(FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(framebufferPicture().find('#'), std::string::npos);
    EXPECT_EQ(GetPixel(hdc, 0, 0), CLR_INVALID);
    EXPECT_FALSE(DeleteDC(hdc)) << "window DCs go back through the window manager";
}

TEST(DeviceCaps, DensityComesFromWinDpi) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 16);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
    setScreenSize(800, 600);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
    setScreenSize(1024, 768);
    const char* saved = std::getenv("WIN_DPI");
    std::string keep = saved ? saved : "";
    unsetenv("WIN_DPI");
    gdi::rereadDensityForTests();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    setenv("WIN_DPI", "144", 1);
    gdi::rereadDensityForTests();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 144);
    setenv("WIN_DPI", "lots", 1);
    ::testing::internal::CaptureStderr();
    gdi::rereadDensityForTests();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("WIN_DPI=lots is not a density"),
              std::string::npos);
    if (saved) {
        setenv("WIN_DPI", keep.c_str(), 1);
        gdi::rereadDensityForTests();
    } else {
        unsetenv("WIN_DPI");
        gdi::rereadDensityForTests();
    }
    EXPECT_EQ(GetDeviceCaps(0, LOGPIXELSX), 0);
    DeleteDC(dc);
}

}  // namespace
}  // namespace gdi::test
