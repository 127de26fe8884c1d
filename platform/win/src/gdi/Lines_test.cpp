#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/GdiTestSupport.h"

namespace gdi::test {
namespace {

struct LineCase {
    const char* name;
    int style;
    int width;
    std::vector<POINT> path;  // MoveTo the first, LineTo each next
    std::string expected;     // an 8 x 6 canvas
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Lines, PaintTheClassicPixels) {
    const LineCase& c = GetParam();
    Canvas canvas(8, 6);
    Selected pen(canvas.dc(), CreatePen(c.style, c.width, RGB(0, 0, 0)));
    MoveTo(canvas.dc(), c.path[0].x, c.path[0].y);
    for (std::size_t i = 1; i < c.path.size(); ++i) LineTo(canvas.dc(), c.path[i].x, c.path[i].y);
    EXPECT_EQ(canvas.picture(), c.expected);
}

// The same path as one polyline among others that paint nothing, and the current position
// left where it was.
TEST_P(Lines, PaintTheSameAsAPolyPolyline) {
    const LineCase& c = GetParam();
    Canvas canvas(8, 6);
    Selected pen(canvas.dc(), CreatePen(c.style, c.width, RGB(0, 0, 0)));
    MoveTo(canvas.dc(), 7, 0);
    std::vector<POINT> points{{9, 9}, {9, 9}};
    points.insert(points.end(), c.path.begin(), c.path.end());
    DWORD counts[] = {2, static_cast<DWORD>(c.path.size())};
    EXPECT_TRUE(PolyPolyline(canvas.dc(), points.data(), counts, 2));
    EXPECT_EQ(canvas.picture(), c.expected);
    EXPECT_EQ(GetCurrentPosition(canvas.dc()), MAKELONG(7, 0));
}

TEST(PolyPolyline, RefusesAPolylineOfOnePointAndPaintsNothing) {
    Canvas canvas(8, 6);
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    POINT points[] = {{1, 1}, {5, 1}, {2, 3}};
    DWORD counts[] = {2, 1};
    EXPECT_FALSE(PolyPolyline(canvas.dc(), points, counts, 2));
    EXPECT_EQ(canvas.picture(),
              rows({"........", "........", "........", "........", "........", "........"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lines,
    ::testing::Values(
        LineCase{"HorizontalLeavesOutItsEnd",
                 PS_SOLID,
                 1,
                 {{1, 2}, {5, 2}},
                 rows({"........", "........", ".####...", "........", "........", "........"})},
        LineCase{"LeftwardsLeavesOutItsEnd",
                 PS_SOLID,
                 1,
                 {{5, 2}, {1, 2}},
                 rows({"........", "........", "..####..", "........", "........", "........"})},
        LineCase{"VerticalLeavesOutItsEnd",
                 PS_SOLID,
                 1,
                 {{3, 1}, {3, 4}},
                 rows({"........", "...#....", "...#....", "...#....", "........", "........"})},
        LineCase{"Diagonal",
                 PS_SOLID,
                 1,
                 {{1, 1}, {5, 5}},
                 rows({"........", ".#......", "..#.....", "...#....", "....#...", "........"})},
        LineCase{"ShallowSlope",
                 PS_SOLID,
                 1,
                 {{0, 1}, {8, 3}},
                 rows({"........", "###.....", "...####.", ".......#", "........", "........"})},
        LineCase{"ZeroLengthPaintsNothing",
                 PS_SOLID,
                 1,
                 {{3, 3}, {3, 3}},
                 rows({"........", "........", "........", "........", "........", "........"})},
        LineCase{"PolylineCornersArePaintedOnce",
                 PS_SOLID,
                 1,
                 {{1, 4}, {1, 1}, {5, 1}},
                 rows({"........", ".####...", ".#......", ".#......", ".#......", "........"})},
        // A 2-pixel pen covers the row above the line and the line's row; its round ends
        // include the end points, and the bias of edge pixels to the top and left shows at
        // the start.
        LineCase{"TwoPixelHorizontal",
                 PS_SOLID,
                 2,
                 {{2, 3}, {5, 3}},
                 rows({"........", "........", "..####..", ".#####..", "........", "........"})},
        LineCase{"TwoPixelVertical",
                 PS_SOLID,
                 2,
                 {{4, 1}, {4, 4}},
                 rows({"....#...", "...##...", "...##...", "...##...", "...##...", "........"})},
        LineCase{"ThreePixelIsCentred",
                 PS_SOLID,
                 3,
                 {{2, 2}, {5, 2}},
                 rows({"........", ".######.", ".######.", ".######.", "........", "........"})},
        LineCase{"NullPenPaintsNothing",
                 PS_NULL,
                 1,
                 {{1, 2}, {6, 2}},
                 rows({"........", "........", "........", "........", "........", "........"})}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The bevel of a pane: a 2-pixel pen from the bottom-left corner up and along the top shows
// one pixel of itself inside the client rectangle.
TEST(LinesOnEdges, TwoPixelBevelAlongTheClientEdges) {
    Canvas canvas(6, 4);
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
    MoveTo(canvas.dc(), 0, 4);
    LineTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 6, 0);
    EXPECT_EQ(canvas.picture(), rows({"######", "#.....", "#.....", "#....."}));
}

TEST(LinesOnEdges, TheCurrentPositionFollowsLineTo) {
    Canvas canvas(4, 4);
    MoveTo(canvas.dc(), 1, 2);
    EXPECT_EQ(GetCurrentPosition(canvas.dc()), static_cast<DWORD>(MAKELONG(1, 2)));
    LineTo(canvas.dc(), 3, 3);
    EXPECT_EQ(GetCurrentPosition(canvas.dc()), static_cast<DWORD>(MAKELONG(3, 3)));
    EXPECT_EQ(MoveTo(canvas.dc(), 0, 0), static_cast<DWORD>(MAKELONG(3, 3)));
}

TEST(LinesOnEdges, DottedPenLeavesGapsOrFillsThemInOpaqueMode) {
    Canvas canvas(12, 2);
    Selected pen(canvas.dc(), CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 12, 0);
    SetBkMode(canvas.dc(), OPAQUE);
    MoveTo(canvas.dc(), 0, 1);
    LineTo(canvas.dc(), 12, 1);
    EXPECT_EQ(canvas.picture(), rows({"###...###...", "###rrr###rrr"}));
}

// Every pixel of a canvas, inside its clip and outside, from its top-left corner.
std::string wholePicture(Canvas& canvas) {
    SelectClipRgn(canvas.dc(), 0);
    SetViewportOrg(canvas.dc(), 0, 0);
    SetWindowOrg(canvas.dc(), 0, 0);
    return canvas.picture();
}

// Rows drawn as one PolyPolyline, which writes them straight when they lie in the clip,
// paint what LineTo paints segment by segment: for every way the clip and the origin can put
// some of them outside, over fills still waiting and over pixels all made, as lines of two
// points and as polylines of three.
struct RowsCase {
    const char* name;
    std::function<void(HDC)> prepare;  // on both canvases, before the rows
    bool oneSloped = false;            // a segment that is not a row among them
};
void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

using RowsParam = std::tuple<RowsCase, bool /* pixels made */, int /* points a polyline */>;

class PolyPolylineRows : public ::testing::TestWithParam<RowsParam> {};

TEST_P(PolyPolylineRows, PaintWhatLineToPaints) {
    const auto& [rowsCase, made, pointsEach] = GetParam();
    constexpr int kWidth = 24, kHeight = 16, kLastRow = 12;
    std::mt19937 random(7);
    auto within = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Rows rightwards to one past their end as the map draws its runs, leftwards, and some of
    // no length: the first half in the middle, which every case but the hole keeps in the clip,
    // then the rest anywhere on the canvas up to both of its edges, and the last alone on its
    // row and in sight in every case, so that none can be left out unseen.
    std::vector<POINT> points;
    for (int i = 0; i < 30; ++i) {
        bool middle = i < 15, last = i == 29;
        int y = middle ? within(3, 11) : within(0, kHeight - 2);
        if (last) y = kLastRow;
        else if (!middle && y >= kLastRow) ++y;
        for (int k = 0; k < pointsEach; ++k) {
            int x = middle ? within(4, 14) : k == 0 ? within(0, kWidth - 1) : within(0, kWidth);
            if (i % 11 == 10 && k > 0) x = points.back().x;
            if (last) x = k % 2 == 0 ? 12 : 17;
            points.push_back(POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
        }
    }
    if (rowsCase.oneSloped) points[points.size() / 2].y += 3;
    std::vector<DWORD> counts(points.size() / pointsEach, static_cast<DWORD>(pointsEach));

    Canvas together(kWidth, kHeight), apart(kWidth, kHeight);
    for (Canvas* canvas : {&together, &apart}) {
        rowsCase.prepare(canvas->dc());
        if (made) findDc(canvas->dc())->target()->settleAll();
    }
    Selected pen(together.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    Selected samePen(apart.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    ASSERT_TRUE(PolyPolyline(together.dc(), points.data(), counts.data(),
                             static_cast<DWORD>(counts.size())));
    for (std::size_t i = 0; i < points.size(); i += pointsEach) {
        MoveTo(apart.dc(), points[i].x, points[i].y);
        for (int k = 1; k < pointsEach; ++k) LineTo(apart.dc(), points[i + k].x, points[i + k].y);
    }
    std::string picture = wholePicture(together);
    EXPECT_EQ(picture, wholePicture(apart));
    EXPECT_NE(picture.find('b'), std::string::npos) << "the rows were painted";
}

// Rows up to each edge of a clip rectangle are written straight, and a row one pixel past an
// edge is clipped as LineTo clips it, as are the rows after it; over pixels all made and over
// fills that wait, which a leftwards row at the left edge must have made under it.
TEST(PolyPolylineRows, AreClippedAtEachEdgeOfTheClipRectangle) {
    struct Past {
        const char* edge;
        POINT from, to;
    };
    const Past pasts[] = {{"none, leftwards to the left edge", {19, 7}, {2, 7}},
                          {"left", {2, 5}, {9, 5}},
                          {"right", {15, 6}, {21, 6}},
                          {"top", {5, 1}, {12, 1}},
                          {"bottom", {5, 13}, {12, 13}},
                          {"right, leftwards", {20, 7}, {9, 7}}};
    for (bool made : {true, false}) {
        for (const Past& past : pasts) {
            SCOPED_TRACE(std::string(past.edge) + (made ? ", pixels made" : ", fills waiting"));
            std::vector<POINT> points{{4, 2},    {20, 2}, {4, 12}, {20, 12},
                                      past.from, past.to, {4, 9},  {18, 9}};
            DWORD counts[] = {2, 2, 2, 2};
            Canvas together(24, 16), apart(24, 16);
            for (Canvas* canvas : {&together, &apart}) {
                IntersectClipRect(canvas->dc(), 3, 2, 20, 13);
                if (made) findDc(canvas->dc())->target()->settleAll();
            }
            Selected pen(together.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
            Selected samePen(apart.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
            ASSERT_TRUE(PolyPolyline(together.dc(), points.data(), counts, 4));
            for (std::size_t i = 0; i < points.size(); i += 2) {
                MoveTo(apart.dc(), points[i].x, points[i].y);
                LineTo(apart.dc(), points[i + 1].x, points[i + 1].y);
            }
            EXPECT_EQ(wholePicture(together), wholePicture(apart));
        }
    }
}

void fillWaiting(HDC dc) {
    RECT red{4, 2, 18, 12};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &red, brush);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolyPolylineRows,
    ::testing::Combine(
        ::testing::
            Values(RowsCase{"AllInside", [](HDC) {}}, RowsCase{"OverAFill", fillWaiting},
                   RowsCase{"OriginMovedSoSomeFallOff", [](HDC dc) { SetViewportOrg(dc, 5, -2); }},
                   RowsCase{"WindowOriginMoved", [](HDC dc) { SetWindowOrg(dc, -3, 1); }},
                   RowsCase{"ClipCutsSomeRows",
                            [](HDC dc) { IntersectClipRect(dc, 3, 2, 20, 13); }},
                   RowsCase{"ClipWithAHole", [](HDC dc) { ExcludeClipRect(dc, 8, 4, 14, 9); }},
                   RowsCase{
                       "ASlopedSegmentAmongThem",
                       [](HDC dc) {
                           fillWaiting(dc);
                           SetViewportOrg(dc, 1, 1);
                       },
                       true}),
        ::testing::Bool(), ::testing::Values(2, 3)),
    [](const ::testing::TestParamInfo<RowsParam>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_PixelsMade" : "_FillsWaiting") + "_" +
               std::to_string(std::get<2>(info.param)) + "Points";
    });

}  // namespace
}  // namespace gdi::test
