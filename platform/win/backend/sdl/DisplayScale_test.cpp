#include "backend/sdl/DisplayScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace win::sdl {
namespace {

TEST(DisplayScale, AcceptsOnlyTheSupportedFactors) {
    EXPECT_EQ(parseScale("1"), 1);
    EXPECT_EQ(parseScale("2"), 2);
    EXPECT_EQ(parseScale("3"), 3);
    for (const char* bad : {"", "0", "4", "-1", "2x", " 2", "1.5", "two"}) {
        EXPECT_EQ(parseScale(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(DisplayScale, FollowsTheDensityInStepsOf96) {
    struct Case {
        float dpi;
        int scale;
    };
    const Case cases[] = {
        {96, 1},  {120, 1}, {143, 1}, {144, 2}, {192, 2}, {240, 3},
        {288, 3}, {600, 3}, {40, 1},  {0, 1},   {-5, 1},  {std::nanf(""), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scaleFromDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(DisplayScale, UnscalingRoundsTowardsTheTopLeft) {
    EXPECT_EQ(unscale(5, 2), 2);
    EXPECT_EQ(unscale(6, 3), 2);
    EXPECT_EQ(unscale(0, 2), 0);
    EXPECT_EQ(unscale(-1, 2), -1);
    EXPECT_EQ(unscale(-2, 2), -1);
    EXPECT_EQ(unscale(-3, 2), -2);
}

}  // namespace
}  // namespace win::sdl

namespace {

TEST(Zoom, StepsBetweenOneAndAsFarAsTheDisplayAllows) {
    using win::sdl::Zoom;
    struct Case {
        int scale;
        Zoom step;
        int largest;
        int expected;
    };
    const Case cases[] = {
        // {3, Zoom::In, 2, 3}: already larger than the display allows, it stays; no jump down.
        {1, Zoom::In, 4, 2}, {3, Zoom::In, 4, 4},  {4, Zoom::In, 4, 4},  {2, Zoom::In, 2, 2},
        {3, Zoom::In, 2, 3}, {2, Zoom::Out, 4, 1}, {1, Zoom::Out, 4, 1}, {4, Zoom::Reset, 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win::sdl::zoomed(c.scale, c.step, c.largest), c.expected)
            << "from " << c.scale << ", largest " << c.largest;
    }
    EXPECT_EQ(win::sdl::largestZoom(632, 452, 2560, 1600), 3);
    EXPECT_EQ(win::sdl::largestZoom(632, 452, 1024, 768), 1);
    EXPECT_EQ(win::sdl::largestZoom(632, 452, 600, 400), 1) << "never below 1";
    EXPECT_EQ(win::sdl::largestZoom(100, 100, 4000, 4000), 4) << "never above 4";
    EXPECT_EQ(win::sdl::largestZoom(0, 0, 800, 600), 4);
}

}  // namespace
