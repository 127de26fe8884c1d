#include "kit/PushButton.h"

#include <functional>
#include <memory>
#include <vector>

#include "KitTestSupport.h"
#include "kit/FrameWindow.h"
#include "kit/Pane.h"

namespace {

using kit::Layout;

// A list of buttons as a city question shows its choices: a click on one may close the list.
struct Chooser : kit::Object {
    std::vector<int> chosen;
    std::unique_ptr<kit::Pane> list;
    bool closeOnChoice = false;
    std::function<void()> whileChoosing;
    int choose(int id) {
        chosen.push_back(id);
        if (closeOnChoice) list.reset();
        if (whileChoosing) whileChoosing();
        return 1;
    }
};

class PushButtonTest : public kittest::KitTest {
protected:
    std::unique_ptr<kit::FrameWindow> frame;
    Chooser chooser;
    void SetUp() override {
        KitTest::SetUp();
        frame = std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "F");
        frame->show();
        chooser.list = std::make_unique<kit::Pane>(*frame, Layout::fixed(100, 100, 220, 255));
        chooser.list->show();
    }
    void TearDown() override {
        chooser.list.reset();
        frame.reset();
        KitTest::TearDown();
    }
    kit::PushButton& entry(const char* label, int id, int row) {
        auto& button = chooser.list->makeChild<kit::PushButton>(
            label, id, Layout::fixed(8, 25 + 42 * row, 204, 32),
            kit::Callback(chooser, &Chooser::choose));
        button.show();
        return button;
    }
};

TEST_F(PushButtonTest, AClickCallsTheBoundOperationWithTheCommandId) {
    entry("Columbus", 1, 0);
    kit::PushButton& wrong = entry("Cleveland", 0, 1);
    EXPECT_EQ(wrong.label(), "Cleveland");
    EXPECT_EQ(wrong.commandId(), 0);
    clickOn(wrong.handle());
    pump();
    EXPECT_EQ(chooser.chosen, std::vector<int>{0});
    wrong.setLabel("Dayton");
    EXPECT_EQ(wrong.label(), "Dayton");
    wrong.bind({});
    clickOn(wrong.handle());
    pump();
    EXPECT_EQ(chooser.chosen.size(), 1u) << "an unbound button calls nothing";
}

TEST_F(PushButtonTest, TheOperationMayDestroyTheButtonAndItsParent) {
    kit::PushButton& right = entry("Columbus", 1, 0);
    HWND button = right.handle();
    chooser.closeOnChoice = true;
    clickOn(button);
    pump();
    EXPECT_EQ(chooser.chosen, std::vector<int>{1});
    EXPECT_EQ(chooser.list, nullptr);
    EXPECT_FALSE(IsWindow(button));
}

// Two clicks given before the first is handled, whose operation opens a modal dialog: the
// second reaches the button while the dialog has its window disabled, and goes nowhere.
TEST_F(PushButtonTest, AClickOnAButtonInADisabledWindowIsDropped) {
    kit::PushButton& start = entry("Start Test", 1, 0);
    chooser.whileChoosing = [&] {
        EnableWindow(frame->handle(), FALSE);
        pump();
        EnableWindow(frame->handle(), TRUE);
    };
    clickOn(start.handle());
    clickOn(start.handle());
    pump();
    EXPECT_EQ(chooser.chosen, std::vector<int>{1});
}

TEST_F(PushButtonTest, AClickOnAButtonWhoseTargetHasGoneDoesNothing) {
    auto gone = std::make_unique<Chooser>();
    auto& button = chooser.list->makeChild<kit::PushButton>("Columbus", 1, Layout::fill(),
                                                            kit::Callback(*gone, &Chooser::choose));
    button.show();
    gone.reset();
    clickOn(button.handle());
    pump();  // ASan: no call into the freed target
    EXPECT_TRUE(chooser.chosen.empty());
}

// A button that outlives its window, which went with the window it lay in: closed by the user,
// or deleted by its owner.
struct Outliving {
    const char* how;
    bool closeFrame;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Outliving& c, std::ostream* out) { *out << c.how; }

class PushButtonOutlivingItsWindow : public PushButtonTest,
                                     public ::testing::WithParamInterface<Outliving> {};

TEST_P(PushButtonOutlivingItsWindow, HasNoHandleLeft) {
    auto button = std::make_unique<kit::PushButton>(*chooser.list, "Columbus", 1,
                                                    Layout::fixed(8, 25, 204, 32));
    HWND hwnd = button->handle();
    if (GetParam().closeFrame) {
        PostMessage(frame->handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(app->run(), 0);
    } else {
        chooser.list.reset();
    }
    ASSERT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(button->handle(), 0);
    EXPECT_EQ(button->label(), "");
    button.reset();
}

INSTANTIATE_TEST_SUITE_P(Ways, PushButtonOutlivingItsWindow,
                         ::testing::Values(Outliving{"FrameClosed", true},
                                           Outliving{"ParentDeleted", false}),
                         [](const auto& info) { return std::string(info.param.how); });

}  // namespace
