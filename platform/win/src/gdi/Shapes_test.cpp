#include <gtest/gtest.h>

#include <algorithm>

#include "gdi/GdiTestSupport.h"
#include "win/user.h"

namespace gdi::test {
namespace {

struct RectangleCase {
    const char* name;
    int penStyle;
    int penWidth;
    bool brush;  // red, or the null brush
    RECT box;
    std::string expected;  // an 8 x 6 canvas
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const RectangleCase& c, std::ostream* out) { *out << c.name; }

class Rectangles : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(Rectangles, OutlineAndFillFollowTheClassicEdges) {
    const RectangleCase& c = GetParam();
    Canvas canvas(8, 6);
    Selected pen(canvas.dc(), CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), c.brush ? red : GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(red);
    EXPECT_EQ(canvas.picture(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rectangles,
    ::testing::Values(
        RectangleCase{
            "OnePixelPenRightAndBottomExclusive",
            PS_SOLID,
            1,
            true,
            {1, 1, 6, 5},
            rows({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"})},
        RectangleCase{
            "CornersInEitherOrder",
            PS_SOLID,
            1,
            true,
            {6, 5, 1, 1},
            rows({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"})},
        RectangleCase{
            "NullPenFillsOnePixelLess",
            PS_NULL,
            1,
            true,
            {1, 1, 6, 5},
            rows({"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"})},
        RectangleCase{
            "NullBrushLeavesTheInside",
            PS_SOLID,
            1,
            false,
            {1, 1, 6, 5},
            rows({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"})},
        RectangleCase{
            "TwoPixelPenStraddlesTheOutline",
            PS_SOLID,
            2,
            true,
            {2, 2, 7, 6},
            rows({"........", ".######.", ".######.", ".##rr##.", ".######.", ".######."})},
        RectangleCase{
            "InsideFrameKeepsThePenInTheBox",
            PS_INSIDEFRAME,
            2,
            true,
            {1, 0, 7, 6},
            rows({".######.", ".######.", ".##rr##.", ".##rr##.", ".######.", ".######."})},
        RectangleCase{
            "EmptyBoxPaintsNothing",
            PS_SOLID,
            1,
            true,
            {3, 1, 3, 5},
            rows({"........", "........", "........", "........", "........", "........"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fills, FillRectLeavesOutTheRightAndBottomEdges) {
    Canvas canvas(6, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, red));
    DeleteObject(red);
    EXPECT_EQ(canvas.picture(), rows({"......", ".rrr..", ".rrr..", "......"}));
    RECT backwards{4, 3, 1, 1};
    FillRect(canvas.dc(), &backwards, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(), rows({"......", ".rrr..", ".rrr..", "......"}));
}

TEST(Fills, SystemColourBrushesAreIndexPlusOne) {
    Canvas canvas(2, 1);
    RECT r{0, 0, 2, 1};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
}

TEST(Fills, FrameRectAndInvertRect) {
    Canvas canvas(6, 5);
    RECT r{1, 1, 5, 4};
    FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(), rows({"......", ".####.", ".#..#.", ".####.", "......"}));
    RECT inner{0, 0, 3, 5};
    InvertRect(canvas.dc(), &inner);
    EXPECT_EQ(canvas.picture(), rows({"###...", "#..##.", "#.#.#.", "#..##.", "###..."}));
}

TEST(Fills, FocusRectangleIsDottedAndUndoesItself) {
    Canvas canvas(6, 4);
    RECT r{0, 0, 6, 4};
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.picture(), rows({"#.#.#.", ".....#", "#.....", ".#.#.#"}));
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.picture(), rows({"......", "......", "......", "......"}));
}

TEST(Shapes, EllipseStaysInItsBoxAndIsSymmetric) {
    Canvas canvas(10, 8);
    HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Ellipse(canvas.dc(), 1, 1, 9, 7);
    SelectObject(canvas.dc(), old);
    std::string p = canvas.picture();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < p.size(); at = p.find('\n', at) + 1) {
        lines.push_back(p.substr(at, 10));
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "..........");
    EXPECT_EQ(lines[7], "..........");
    for (const std::string& line : lines) {
        EXPECT_EQ(line[0], '.');
        EXPECT_EQ(line[9], '.');
        EXPECT_EQ(line, std::string(line.rbegin(), line.rend())) << "left-right symmetric";
    }
    for (int y = 1; y < 7; ++y) EXPECT_EQ(lines[y], lines[7 - y]) << "top-bottom symmetric";
    // It touches all four sides of the box, and its corners stay clear.
    EXPECT_EQ(lines[1][4], '#');
    EXPECT_EQ(lines[3][1], '#');
    EXPECT_EQ(lines[3][8], '#');
    EXPECT_EQ(lines[1][1], '.');
    EXPECT_EQ(lines[3][4], '.') << "the null brush leaves the inside";
}

TEST(Shapes, PolygonFillsThenOutlines) {
    Canvas canvas(9, 9);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    POINT triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    EXPECT_TRUE(Polygon(canvas.dc(), triangle, 3));
    SelectObject(canvas.dc(), old);
    DeleteObject(red);
    EXPECT_EQ(canvas.picture(),
              rows({".........", ".#######.", ".#rrrr#..", ".#rrr#...", ".#rr#....", ".#r#.....",
                    ".##......", ".#.......", "........."}));
    EXPECT_FALSE(Polygon(canvas.dc(), triangle, 1));
}

}  // namespace
}  // namespace gdi::test
