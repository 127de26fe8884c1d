#include "geodata/Region.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

Region regionOf(std::initializer_list<::Run> runs) {
    ValueArray<::Run> array(75);
    for (const ::Run& run : runs) array.append(run);
    return Region(std::move(array));
}

struct Point {
    std::int16_t x;
    std::int16_t y;
    bool inside;
};

void expectContains(const Region& region, std::initializer_list<Point> points) {
    for (const Point& p : points) {
        EXPECT_EQ(region.contains(p.x, p.y), p.inside) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST(Region, RunEndsAreInsideAndTheirNeighboursOutside) {
    Region region = regionOf({{10, 5, 20, 5}, {30, 5, 40, 5}, {12, 6, 18, 6}, {21, 7, 21, 7}});
    expectContains(region, {{10, 5, true},
                            {20, 5, true},
                            {9, 5, false},
                            {21, 5, false},
                            {15, 5, true},
                            {25, 5, false},
                            {30, 5, true},
                            {40, 5, true},
                            {41, 5, false},
                            {29, 5, false},
                            {12, 6, true},
                            {18, 6, true},
                            {11, 6, false},
                            {19, 6, false},
                            {21, 7, true},
                            {20, 7, false},
                            {22, 7, false},
                            {15, 4, false},
                            {15, 8, false}});
}

// Runs out of row order, as a data file may give them, are all looked at: a run on a row
// above the one before it, and a row whose runs lie apart.
TEST(Region, RunsOutOfRowOrderAreFoundToo) {
    Region region = regionOf({{10, 8, 20, 8}, {3, 2, 6, 2}, {30, 8, 34, 8}, {5, 5, 7, 5}});
    expectContains(region, {{10, 8, true},
                            {34, 8, true},
                            {25, 8, false},
                            {3, 2, true},
                            {6, 2, true},
                            {7, 2, false},
                            {5, 5, true},
                            {8, 5, false},
                            {12, 6, false}});
}

TEST(Region, BoxSpansAllRuns) {
    Region region = regionOf({{10, 5, 20, 5}, {4, 8, 12, 8}, {7, 2, 30, 2}});
    EXPECT_EQ(region.minX(), 4);
    EXPECT_EQ(region.minY(), 2);
    EXPECT_EQ(region.maxX(), 30);
    EXPECT_EQ(region.maxY(), 8);
}

TEST(Region, WithoutRunsItContainsNothing) {
    Region region = regionOf({});
    EXPECT_GT(region.minX(), region.maxX());
    EXPECT_GT(region.minY(), region.maxY());
    expectContains(region, {{0, 0, false},
                            {9999, 0, false},
                            {0, 9999, false},
                            {-1, -1, false},
                            {32767, 32767, false},
                            {5000, 5000, false}});
}

TEST(Region, SlantedRunIsHitOnItsFirstRowOnly) {
    Region region = regionOf({{10, 5, 20, 9}});
    EXPECT_EQ(region.minY(), 5);
    EXPECT_EQ(region.maxY(), 9);
    expectContains(region, {{10, 5, true}, {20, 5, true}, {15, 7, false}, {20, 9, false}});
}

TEST(Region, RunSlantedUpwardsLiesOutsideItsOwnBox) {
    // The box's bottom is the largest y2, which is above this run's row.
    Region region = regionOf({{10, 9, 20, 5}});
    EXPECT_EQ(region.minY(), 9);
    EXPECT_EQ(region.maxY(), 5);
    expectContains(region, {{10, 9, false}, {15, 5, false}});
}

TEST(Region, NegativeCoordinatesAreHitWithinTheStartingBox) {
    // maxX and maxY start at 0, so runs left of or above the origin stay inside the box.
    Region region = regionOf({{-5, -3, -1, -3}});
    expectContains(region, {{-5, -3, true}, {-1, -3, true}, {0, -3, false}, {-6, -3, false}});
}

TEST(Region, SamplesTheEndOfItsLastRun) {
    EXPECT_EQ(regionOf({{10, 5, 20, 5}, {11, 6, 19, 7}}).samplePoint().x, 19);
    EXPECT_EQ(regionOf({{10, 5, 20, 5}, {11, 6, 19, 7}}).samplePoint().y, 7);
    EXPECT_EQ(regionOf({}).samplePoint().x, 0);
    EXPECT_EQ(regionOf({}).samplePoint().y, 0);
}

TEST(Region, KeepsASampleWithoutGreenAndOtherwiseTheStateColour) {
    struct Case {
        COLORREF sampled;
        COLORREF colour;
    };
    for (Case c : {Case{RGB(0, 0, 255), RGB(0, 0, 255)}, Case{RGB(0, 0, 128), RGB(0, 0, 128)},
                   Case{RGB(0, 0, 0), RGB(0, 0, 0)}, Case{RGB(255, 0, 0), RGB(255, 0, 0)},
                   Case{RGB(0, 128, 0), RGB(0, 128, 0)}, Case{RGB(255, 255, 255), RGB(0, 128, 0)},
                   Case{RGB(0, 1, 255), RGB(0, 128, 0)}}) {
        EXPECT_EQ(Region::colourFromSample(c.sampled), c.colour) << std::hex << c.sampled;
    }
    EXPECT_EQ(regionOf({{1, 1, 2, 1}}).colour(), RGB(0, 128, 0));
}

}  // namespace
