#include "ScrollBarModel.h"

#include <gtest/gtest.h>

namespace help {
namespace {

using Part = ScrollBarModel::Part;

// A bar 200 pixels long with 20-pixel arrows: a track of 160 from 20 to 180.
ScrollBarModel bar(int content, int page, int position = 0) {
    ScrollBarModel model;
    model.setGeometry(200, 20);
    model.setRange(content, page);
    model.setPosition(position);
    return model;
}

TEST(ScrollBarModel, TheThumbShowsThePageShareAndThePosition) {
    struct Case {
        int content, page, position;
        int thumbTop, thumbBottom;
    } cases[] = {
        {400, 100, 0, 20, 60},      // a quarter of the track
        {400, 100, 300, 140, 180},  // at the end
        {400, 100, 150, 80, 120},   // half way
        {100000, 100, 0, 20, 30},   // never shorter than kMinThumb
        {400, 100, 999, 140, 180},  // a position past the end is kept at the end
        {400, 100, -5, 20, 60},
    };
    for (const Case& c : cases) {
        ScrollBarModel m = bar(c.content, c.page, c.position);
        EXPECT_EQ(m.thumbTop(), c.thumbTop) << c.content << " " << c.position;
        EXPECT_EQ(m.thumbBottom(), c.thumbBottom) << c.content << " " << c.position;
    }
}

TEST(ScrollBarModel, PartsUnderThePointer) {
    ScrollBarModel m = bar(400, 100, 150);  // thumb 80 to 120
    struct Case {
        int y;
        Part part;
    } cases[] = {{-1, Part::None},       {0, Part::UpArrow},     {19, Part::UpArrow},
                 {20, Part::PageUp},     {79, Part::PageUp},     {80, Part::Thumb},
                 {119, Part::Thumb},     {120, Part::PageDown},  {179, Part::PageDown},
                 {180, Part::DownArrow}, {199, Part::DownArrow}, {200, Part::None}};
    for (const Case& c : cases) EXPECT_EQ(m.hitTest(c.y), c.part) << c.y;
}

TEST(ScrollBarModel, ContentThatFitsItsPageTakesNoPresses) {
    ScrollBarModel m = bar(90, 100);
    EXPECT_FALSE(m.active());
    for (int y : {0, 50, 100, 199}) EXPECT_EQ(m.hitTest(y), Part::None) << y;
    EXPECT_FALSE(m.setPosition(10));
    EXPECT_EQ(m.position(), 0);
}

TEST(ScrollBarModel, DraggingTheThumbReachesEveryEndAndComesBackWhereItWas) {
    ScrollBarModel m = bar(400, 100);
    EXPECT_EQ(m.positionForThumbTop(0), 0);
    EXPECT_EQ(m.positionForThumbTop(500), 300);
    for (int position : {0, 1, 77, 150, 299, 300}) {
        ScrollBarModel at = bar(400, 100, position);
        // 300 positions on 120 pixels: the thumb dragged to where it is stays on that pixel.
        ScrollBarModel dragged = bar(400, 100, at.positionForThumbTop(at.thumbTop()));
        EXPECT_EQ(dragged.thumbTop(), at.thumbTop()) << position;
    }
}

TEST(ScrollBarModel, ANewRangeKeepsThePositionWithinIt) {
    ScrollBarModel m = bar(400, 100, 300);
    m.setRange(250, 100);
    EXPECT_EQ(m.position(), 150);
    m.setRange(50, 100);
    EXPECT_EQ(m.position(), 0);
}

}  // namespace
}  // namespace help
