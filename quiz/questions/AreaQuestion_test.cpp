// Area questions on the test map: Westland is asked; Eastland is the state next door, the sea
// lies around them.
#include <map>

#include "geodata/Area.h"
#include "questions/QuizTestSupport.h"
#include "shell/MapPane.h"

namespace {

using namespace quiztest;

class AreaQuestionTest : public QuestionSetTest {
protected:
    void SetUp() override {
        QuestionSetTest::SetUp();
        build(testData());
        asked = &dynamic_cast<Area&>(ask("Westland"));
    }
    MapPane& map() { return questions->mapPane(); }
    COLORREF westlandOnPicture() { return map().pixelAt(20, 20); }
    BlinkState& blinking() { return questions->areaBlink(); }

    Area* asked = nullptr;
};

TEST_F(AreaQuestionTest, AskingShowsTheNameAndPutsTheQuestionOnTheMap) {
    EXPECT_EQ(status->text(), "Westland");
    EXPECT_EQ(map().activeQuestion(), asked);
    EXPECT_EQ(westlandOnPicture(), green) << "nothing changes on the map";
}

TEST_F(AreaQuestionTest, APressInsideIsRightAtOnceWithEitherButton) {
    for (win::MouseButton button : {win::MouseButton::Left, win::MouseButton::Right}) {
        feedback.verdicts.clear();
        ask("Westland");
        pressAt(29, 29, button);  // the last pixel of the last run
        EXPECT_EQ(feedback.verdicts, std::vector<bool>{true});
        EXPECT_EQ(map().activeQuestion(), nullptr);
        EXPECT_FALSE(blinking().running()) << "a right answer does not blink";
    }
    feedback.verdicts.clear();
    ask("Westland");
    pressAt(29, 29, win::MouseButton::Middle);
    EXPECT_TRUE(feedback.verdicts.empty()) << "the middle button answers nothing";
    EXPECT_EQ(map().activeQuestion(), asked);
}

// The ten calls of the blinking after a wrong press, 250 ms apart on the virtual clock: nine
// fills, the first and the last in the area's own colour, and then the verdict.
TEST_F(AreaQuestionTest, AWrongPressBlinksTheAskedAreaWhiteFourTimesThenIsWrong) {
    pressAt(sea.x, sea.y);
    std::uint64_t pressed = now();
    ASSERT_EQ(map().activeQuestion(), nullptr) << "later presses find no question";
    ASSERT_TRUE(blinking().running());

    struct Call {
        int atMs;
        std::int16_t countAfter;
        COLORREF fill;
    };
    const Call table[] = {
        {0, 1, green},    {250, 2, white},  {500, 3, green},  {750, 4, white},  {1000, 5, green},
        {1250, 6, white}, {1500, 7, green}, {1750, 8, white}, {2000, 9, green}, {2250, 0, green},
    };
    std::map<std::int16_t, std::uint64_t> countChangedAt{{1, 0}};
    std::int16_t last = blinking().count();
    while (now() - pressed < 2400) {
        runFor(1);
        if (blinking().count() != last) {
            last = blinking().count();
            countChangedAt[last] = now() - pressed;
        }
    }
    for (const Call& call : table) {
        SCOPED_TRACE(testing::Message() << "the call at " << call.atMs << " ms");
        ASSERT_TRUE(countChangedAt.count(call.countAfter));
        std::uint64_t at = countChangedAt[call.countAfter];
        EXPECT_GE(at, static_cast<std::uint64_t>(call.atMs));
        EXPECT_LE(at, static_cast<std::uint64_t>(call.atMs) + 5);
    }
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{false});
    EXPECT_FALSE(blinking().running());
    EXPECT_EQ(westlandOnPicture(), green);

    // The colours themselves, sampled between the calls.
    ask("Westland");
    pressAt(sea.x, sea.y);
    pressed = now();
    int whites = 0;
    for (const Call& call : table) {
        runFor(static_cast<int>(pressed + call.atMs + 125 - now()));
        SCOPED_TRACE(testing::Message() << "after the call at " << call.atMs << " ms");
        EXPECT_EQ(westlandOnPicture(), call.fill);
        EXPECT_EQ(shownAt(20, 20), call.fill) << "and the screen shows it";
        EXPECT_EQ(blinking().count(), call.countAfter);
        if (westlandOnPicture() == white) ++whites;
    }
    EXPECT_EQ(whites, 4);
    EXPECT_EQ(feedback.verdicts, (std::vector<bool>{false, false}));
}

TEST_F(AreaQuestionTest, TheAskedAreaBlinksNotTheOnePressed) {
    pressAt(40, 20);  // Eastland, which the mouse now highlights
    runFor(300);
    EXPECT_EQ(westlandOnPicture(), white);
    EXPECT_EQ(map().pixelAt(40, 20), white) << "highlighted under the mouse";
    runFor(250);
    EXPECT_EQ(westlandOnPicture(), green);
    EXPECT_EQ(map().pixelAt(40, 20), white) << "the pressed area does not blink";
    runFor(2000);
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{false});
}

TEST_F(AreaQuestionTest, OnlyTheFirstOfSeveralPressesCounts) {
    pressAt(sea.x, sea.y);
    pressAt(sea.x, sea.y);  // a double click
    runFor(1000);
    pressAt(20, 20);  // the right place, while the area blinks
    pressAt(45, 20, win::MouseButton::Right);
    runFor(2000);
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{false});
    EXPECT_FALSE(blinking().running());
    EXPECT_EQ(blinking().count(), 0);
}

TEST_F(AreaQuestionTest, EndingTheQuestionWhileItBlinksStopsItInItsOwnColour) {
    pressAt(sea.x, sea.y);
    runFor(300);
    ASSERT_EQ(westlandOnPicture(), white);
    asked->endQuestion();
    EXPECT_FALSE(blinking().running());
    EXPECT_EQ(blinking().count(), 0);
    EXPECT_EQ(westlandOnPicture(), green);
    EXPECT_EQ(shownAt(20, 20), green);
    runFor(3000);
    EXPECT_TRUE(feedback.verdicts.empty()) << "no answer is recorded";
    EXPECT_EQ(westlandOnPicture(), green);
}

TEST_F(AreaQuestionTest, EndingAnAskedQuestionTakesItOffTheMap) {
    asked->endQuestion();
    EXPECT_EQ(map().activeQuestion(), nullptr);
    pressAt(20, 20);
    EXPECT_TRUE(feedback.verdicts.empty());
    EXPECT_EQ(westlandOnPicture(), white) << "only the hover highlight";
}

}  // namespace
