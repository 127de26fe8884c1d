#include "controls/ButtonBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

namespace controls {
namespace {

using E = ButtonEvent;
using P = ButtonPhase;

struct Step {
    E event;
    P phase;       // after the event
    bool pressed;  // looks pressed after it
    bool capture, release, click;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Sequence& c, std::ostream* out) { *out << c.name; }

class ButtonSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(ButtonSequences, FollowTheTable) {
    ButtonBehaviour b;
    int n = 0;
    for (const Step& s : GetParam().steps) {
        bool wasPressed = b.looksPressed();
        ButtonActions a = b.handle(s.event);
        ++n;
        EXPECT_EQ(b.phase(), s.phase) << "step " << n;
        EXPECT_EQ(b.looksPressed(), s.pressed) << "step " << n;
        EXPECT_EQ(a.capture, s.capture) << "step " << n;
        EXPECT_EQ(a.release, s.release) << "step " << n;
        EXPECT_EQ(a.click, s.click) << "step " << n;
        EXPECT_EQ(a.redraw, wasPressed != s.pressed) << "step " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonSequences,
    ::testing::Values(Sequence{"PressAndReleaseOverIt",
                               {{E::MouseDown, P::MouseInside, true, true, false, false},
                                {E::MouseUpInside, P::Idle, false, false, true, true}}},
                      Sequence{"DragOffAndBackOnStillClicks",
                               {{E::MouseDown, P::MouseInside, true, true, false, false},
                                {E::MouseMoveOutside, P::MouseOutside, false, false, false, false},
                                {E::MouseMoveOutside, P::MouseOutside, false, false, false, false},
                                {E::MouseMoveInside, P::MouseInside, true, false, false, false},
                                {E::MouseUpInside, P::Idle, false, false, true, true}}},
                      Sequence{"ReleasedElsewhereDoesNotClick",
                               {{E::MouseDown, P::MouseInside, true, true, false, false},
                                {E::MouseMoveOutside, P::MouseOutside, false, false, false, false},
                                {E::MouseUpOutside, P::Idle, false, false, true, false}}},
                      Sequence{"ReleaseOverItWithoutAMoveBackClicks",
                               {{E::MouseDown, P::MouseInside, true, true, false, false},
                                {E::MouseMoveOutside, P::MouseOutside, false, false, false, false},
                                {E::MouseUpInside, P::Idle, false, false, true, true}}},
                      Sequence{"SpacePressesAndReleases",
                               {{E::SpaceDown, P::SpaceHeld, true, false, false, false},
                                {E::SpaceDown, P::SpaceHeld, true, false, false, false},
                                {E::SpaceUp, P::Idle, false, false, false, true}}},
                      Sequence{"TheMouseDoesNothingWhileSpaceIsHeld",
                               {{E::SpaceDown, P::SpaceHeld, true, false, false, false},
                                {E::MouseDown, P::SpaceHeld, true, false, false, false},
                                {E::MouseUpInside, P::SpaceHeld, true, false, false, false},
                                {E::SpaceUp, P::Idle, false, false, false, true}}},
                      Sequence{"LosingTheFocusCancelsWithoutAClick",
                               {{E::MouseDown, P::MouseInside, true, true, false, false},
                                {E::Cancel, P::Idle, false, false, true, false},
                                {E::MouseUpInside, P::Idle, false, false, false, false},
                                {E::SpaceDown, P::SpaceHeld, true, false, false, false},
                                {E::Cancel, P::Idle, false, false, false, false},
                                {E::SpaceUp, P::Idle, false, false, false, false}}},
                      Sequence{"ReleasesWithoutAPressAreIgnored",
                               {{E::MouseUpInside, P::Idle, false, false, false, false},
                                {E::SpaceUp, P::Idle, false, false, false, false},
                                {E::MouseMoveInside, P::Idle, false, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls
