#include <gtest/gtest.h>

#include "gdi/GdiTestSupport.h"

namespace gdi::test {
namespace {

// A window DC over a 200 x 60 framebuffer for window 0x0501, its client area at (10, 5).
class PaintedTexts : public ::testing::Test {
protected:
    static constexpr HWND kWindow = 0x0501;

    void SetUp() override { hdc = open(Region(RECT{0, 0, 200, 60})); }
    void TearDown() override {
        releaseWindowDc(hdc);
        forgetAllPaintedTexts(kWindow);
    }
    HDC open(const Region& visible) {
        return createWindowDc(kWindow, &framebuffer, POINT{10, 5}, visible);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const PaintedText& t : paintedTexts(kWindow)) out.push_back(t.text);
        return out;
    }

    Surface framebuffer{200, 60};
    HDC hdc = 0;
};

TEST_F(PaintedTexts, RecordTextAndClientRectangle) {
    TextOut(hdc, 3, 4, "Arizona", 7);
    ASSERT_EQ(paintedTexts(kWindow).size(), 1u);
    const PaintedText& t = paintedTexts(kWindow)[0];
    EXPECT_EQ(t.text, "Arizona");
    EXPECT_EQ(t.rect.left, 3);
    EXPECT_EQ(t.rect.top, 4);
    EXPECT_EQ(t.rect.right, 3 + LOWORD(GetTextExtent(hdc, "Arizona", 7)));
    EXPECT_EQ(t.rect.bottom, 4 + 16);
    RECT r{0, 30, 150, 50};
    DrawText(hdc, "&Quit  Start &&Go", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Arizona", "Quit  Start &Go"}));
    EXPECT_TRUE(paintedTexts(0x0777).empty());
}

TEST_F(PaintedTexts, MultiLineTextIsOneLineInTheLog) {
    RECT r{0, 0, 150, 50};
    DrawText(hdc, "Two\r\nlines", -1, &r, DT_LEFT);
    EXPECT_EQ(texts(), std::vector<std::string>{"Two lines"});
}

TEST_F(PaintedTexts, DrawingThatCoversATextDropsIt) {
    TextOut(hdc, 0, 0, "Nevada", 6);
    TextOut(hdc, 100, 0, "Oregon", 6);
    RECT part{0, 0, 20, 16};
    FillRect(hdc, &part, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(texts().size(), 2u) << "partly covered texts stay";
    RECT whole{95, 0, 190, 20};
    FillRect(hdc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(texts(), std::vector<std::string>{"Nevada"});
    PatBlt(hdc, 0, 0, 60, 20, WHITENESS);
    EXPECT_TRUE(texts().empty());
}

TEST_F(PaintedTexts, DrawingOverItWithoutCoveringKeepsIt) {
    TextOut(hdc, 0, 0, "Maine", 5);
    PatBlt(hdc, 0, 0, 100, 30, DSTINVERT);  // reads what is there: nothing is covered
    HGDIOBJ old = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 0, 0, 100, 30);
    SelectObject(hdc, old);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 0, 0, "Idaho", 5);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Maine", "Idaho"}));
    SetBkMode(hdc, OPAQUE);
    TextOut(hdc, 0, 0, "Iowa, Kansas", 12);  // its opaque cell covers both
    EXPECT_EQ(texts(), std::vector<std::string>{"Iowa, Kansas"});
}

TEST_F(PaintedTexts, DrawingTheSameTextAgainReplacesIt) {
    TextOut(hdc, 5, 5, "Vermont", 7);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 5, 5, "Vermont", 7);
    EXPECT_EQ(texts(), std::vector<std::string>{"Vermont"});
}

TEST_F(PaintedTexts, OnlyWhatTheClipShowsCounts) {
    Region top(RECT{0, 0, 200, 20});
    HDC clipped = open(top);
    TextOut(clipped, 0, 40, "Hidden", 6);  // entirely outside the visible region
    TextOut(clipped, 0, 8, "Cut", 3);      // its lower part is outside
    releaseWindowDc(clipped);
    ASSERT_EQ(texts(), std::vector<std::string>{"Cut"});
    EXPECT_EQ(paintedTexts(kWindow)[0].rect.bottom, 15) << "the shown part: client rows 8 to 14";
    // Drawn again in full, the entry grows back to the whole text.
    TextOut(hdc, 0, 8, "Cut", 3);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(paintedTexts(kWindow)[0].rect.bottom, 24);
}

TEST_F(PaintedTexts, TheWindowManagerForgetsWhatItRepaints) {
    TextOut(hdc, 0, 0, "Ohio", 4);
    TextOut(hdc, 80, 0, "Utah", 4);
    forgetPaintedTexts(kWindow, RECT{70, 0, 200, 60});
    EXPECT_EQ(texts(), std::vector<std::string>{"Ohio"});
    forgetPaintedTexts(kWindow, RECT{10, 0, 200, 60});
    EXPECT_EQ(texts(), std::vector<std::string>{"Ohio"}) << "only texts wholly inside go";
    forgetAllPaintedTexts(kWindow);
    EXPECT_TRUE(texts().empty());
}

TEST_F(PaintedTexts, MemoryDcsRecordNothing) {
    Canvas memory(50, 20);
    TextOut(memory.dc(), 0, 0, "Offscreen", 9);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace gdi::test
