#include <gtest/gtest.h>

#include "gdi/GdiTestSupport.h"

namespace gdi::test {
namespace {

RECT rc(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

void fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

TEST(BitBlt, CopiesBetweenMemoryDcs) {
    Canvas from(4, 3), to(6, 4);
    fill(from.dc(), rc(0, 0, 2, 3), RGB(255, 0, 0));
    fill(from.dc(), rc(2, 0, 4, 3), RGB(0, 0, 255));
    EXPECT_TRUE(BitBlt(to.dc(), 1, 1, 3, 2, from.dc(), 1, 0, SRCCOPY));
    EXPECT_EQ(to.picture(), rows({"......", ".rbb..", ".rbb..", "......"}));
}

// Pixels whose source would lie outside the source bitmap are left as they were.
TEST(BitBlt, LeavesTheDestinationWhereTheSourceHasNoPixels) {
    Canvas from(2, 2), to(5, 4);
    fill(from.dc(), rc(0, 0, 2, 2), RGB(0, 0, 0));
    fill(to.dc(), rc(0, 0, 5, 4), RGB(255, 0, 0));
    BitBlt(to.dc(), 0, 0, 5, 4, from.dc(), -1, -1, SRCCOPY);
    EXPECT_EQ(to.picture(), rows({"rrrrr", "r##rr", "r##rr", "rrrrr"}));
}

TEST(BitBlt, OverlappingCopyWithinOnePicture) {
    Canvas c(6, 1);
    SetPixel(c.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(c.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(c.dc(), 2, 0, RGB(0, 0, 255));
    BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.picture(), rows({"rrgb.."}));
    BitBlt(c.dc(), 0, 0, 3, 1, c.dc(), 1, 0, SRCCOPY);
    EXPECT_EQ(c.picture(), rows({"rgbb.."}));
}

struct RopCase {
    const char* name;
    DWORD rop;
    std::string expected;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const RopCase& c, std::ostream* out) { *out << c.name; }

class PatternRops : public ::testing::TestWithParam<RopCase> {};

// Over a red left half and a white right half, with a blue brush selected.
TEST_P(PatternRops, ApplyToTheDestination) {
    Canvas c(4, 1);
    fill(c.dc(), rc(0, 0, 2, 1), RGB(255, 0, 0));
    Selected brush(c.dc(), CreateSolidBrush(RGB(0, 0, 255)));
    EXPECT_TRUE(PatBlt(c.dc(), 1, 0, 2, 1, GetParam().rop));
    EXPECT_EQ(c.picture(), rows({GetParam().expected.c_str()}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternRops,
                         ::testing::Values(RopCase{"PatCopy", PATCOPY, "rbb."},
                                           RopCase{"Blackness", BLACKNESS, "r##."},
                                           RopCase{"Whiteness", WHITENESS, "r..."},
                                           RopCase{"DstInvert", DSTINVERT, "r?#."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitBlt, PatBltRefusesASourceOperation) {
    Canvas c(2, 1);
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 2, 1, SRCCOPY));
}

TEST(BitBlt, InvertedRedIsCyan) {
    Canvas c(1, 1);
    SetPixel(c.dc(), 0, 0, RGB(255, 0, 0));
    PatBlt(c.dc(), 0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(0, 255, 255));
}

// A monochrome source's black and white become the destination's text and background colours.
TEST(BitBlt, MonochromeSourceTakesTheTextAndBackgroundColours) {
    const BYTE bits[] = {0xA0, 0x00};  // one row, padded to a word: 1 0 1 0
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
    HDC monoDc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Canvas to(4, 1);
    SetTextColor(to.dc(), RGB(255, 0, 0));
    SetBkColor(to.dc(), RGB(0, 0, 255));
    BitBlt(to.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(to.picture(), rows({"brbr"}));
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(BitBlt, StretchDoublesAndMirrors) {
    Canvas from(2, 1), to(4, 2);
    SetPixel(from.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(from.dc(), 1, 0, RGB(0, 0, 255));
    StretchBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY);
    StretchBlt(to.dc(), 3, 1, -4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(to.picture(), rows({"rrbb", "bbrr"}));
}

TEST(Pixels, SetAndGetInsideAndOutsideTheBitmap) {
    Canvas c(3, 2);
    EXPECT_EQ(SetPixel(c.dc(), 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc(), 2, 1), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc(), 3, 1), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc(), 0, 2, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

TEST(Pixels, MonochromeBitmapsHoldOnlyBlackAndWhite) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP mono = CreateCompatibleBitmap(dc, 2, 1);  // compatible with the 1 x 1 default
    BITMAP info{};
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(200, 220, 180)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(90, 0, 200)), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
}

}  // namespace
}  // namespace gdi::test
