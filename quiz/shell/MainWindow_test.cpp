#include "shell/MainWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AboutPane.h"
#include "shell/ButtonBar.h"
#include "shell/ContentPane.h"
#include "shell/ShellTestSupport.h"
#include "shell/StatusField.h"

namespace {

// A controller that records what the main window asks of it.
struct RecordingController : QuizController {
    std::vector<std::string> calls;
    kit::Window* dialogOwner = nullptr;
    void chooseCategories(kit::Window& owner) override {
        calls.push_back("chooseCategories");
        dialogOwner = &owner;
    }
    std::function<void()> whenStarting = [] {};
    void start() override {
        calls.push_back("start");
        whenStarting();
    }
    void end() override { calls.push_back("end"); }
    int showScoreReport() override {
        calls.push_back("showScoreReport");
        return 4000;
    }
};

class MainWindowTest : public shelltest::ShellTest {
protected:
    std::unique_ptr<MainWindow> window;
    RecordingController* controller = nullptr;
    int made = 0;
    std::uint64_t builtAt = 0;
    std::uint64_t madeAt = 0;
    win::CursorShape cursorWhileMaking = win::CursorShape::Arrow;
    bool argumentsRight = false;

    void TearDown() override {
        window.reset();
        ShellTest::TearDown();
    }
    void build(bool withController = true) {
        QuizControllerFactory factory;
        if (withController) {
            factory = [this](MainWindow& w, ContentPane& content, StatusField& status) {
                ++made;
                madeAt = now();
                cursorWhileMaking = backend->cursor();
                argumentsRight = &content == &w.contentPane() && &status == &w.statusField();
                auto made = std::make_unique<RecordingController>();
                controller = made.get();
                return made;
            };
        }
        window = std::make_unique<MainWindow>(factory);
        builtAt = now();
    }
    void press(kit::PushButton& button) { clickOn(button.handle()); }
};

TEST_F(MainWindowTest, OpensAt640By480AtTheTopLeftTitledVandomar) {
    build();
    RECT frame = window->windowRect();
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 640);
    EXPECT_EQ(frame.bottom, 480);
    EXPECT_EQ(GetWindowLong(window->handle(), GWL_STYLE) & WS_OVERLAPPEDWINDOW,
              WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(window->windowText(), "Vandomar");
    EXPECT_TRUE(window->isVisible());
    WNDCLASS frameClass{};
    ASSERT_TRUE(GetClassInfo(app->instance(), "AppFrameCL", &frameClass));
    EXPECT_NE(frameClass.hIcon, 0) << "the class icon is icon 1001";
    EXPECT_EQ(window->readyToStart(), 1);
    EXPECT_EQ(window->statusField().text(), "");
    RECT content = window->contentPane().windowRect();
    EXPECT_EQ(content.bottom, 420) << "the content pane fills what the bar leaves";
    EXPECT_TRUE(window->aboutPane().isVisible());

    std::vector<std::string> labels;
    for (kit::Window* cell : window->buttonBar().children()) {
        for (kit::Window* child : cell->children()) {
            auto* button = dynamic_cast<kit::PushButton*>(child);
            ASSERT_NE(button, nullptr);
            labels.push_back(button->label());
            EXPECT_EQ(button->commandId(), 1);
            EXPECT_TRUE(button->isVisible());
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Start Test", "Score", "Help", "About", "Exit"}));
}

TEST_F(MainWindowTest, TheStartupTimerMakesTheControllerOnce150MsAfterUnderTheWaitCursor) {
    build();
    runFor(149);
    EXPECT_EQ(made, 0) << "nothing is read while the window is being shown";
    runFor(2000);
    EXPECT_EQ(made, 1);
    EXPECT_GE(madeAt - builtAt, 150u);
    EXPECT_LE(madeAt - builtAt, 151u);
    EXPECT_FALSE(window->startupTimerPending());
    EXPECT_EQ(cursorWhileMaking, win::CursorShape::Wait);
    EXPECT_EQ(backend->cursor(), win::CursorShape::Arrow);
    EXPECT_TRUE(argumentsRight);
    EXPECT_EQ(window->controller(), controller);
}

TEST_F(MainWindowTest, StartTestAndScoreDoNothingUntilTheControllerExists) {
    build(false);
    pump();
    press(window->startButton());
    press(window->scoreButton());
    EXPECT_EQ(window->startButton().label(), "Start Test");
    EXPECT_EQ(window->readyToStart(), 1);
    runFor(500);
    EXPECT_EQ(window->controller(), nullptr);
    EXPECT_EQ(backend->cursor(), win::CursorShape::Arrow);
    press(window->startButton());
    EXPECT_EQ(window->readyToStart(), 1);
}

TEST_F(MainWindowTest, StartTestAsksForCategoriesThenStartsAndTheNextPressEnds) {
    build();
    runFor(200);
    ASSERT_NE(controller, nullptr);
    press(window->startButton());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"chooseCategories", "start"}));
    EXPECT_EQ(controller->dialogOwner, window.get());
    EXPECT_EQ(window->startButton().label(), "End Test");
    EXPECT_EQ(window->readyToStart(), 0);
    press(window->scoreButton());
    EXPECT_EQ(controller->calls.back(), "showScoreReport");
    EXPECT_EQ(window->startButton().label(), "End Test") << "Score leaves the test running";
    press(window->startButton());
    EXPECT_EQ(controller->calls.back(), "end");
    EXPECT_EQ(window->startButton().label(), "Start Test");
    EXPECT_EQ(window->readyToStart(), 1);
}

// The first question is asked on a visible map: a test started while the About picture is up
// puts the picture away first, as its OK button does, and About shows it again during a test.
TEST_F(MainWindowTest, StartTestPutsTheAboutPictureAwayBeforeTheFirstQuestion) {
    build();
    runFor(200);
    ASSERT_TRUE(window->aboutPane().isVisible());
    bool aboutShownAtStart = true;
    controller->whenStarting = [&] { aboutShownAtStart = window->aboutPane().isVisible(); };
    press(window->startButton());
    EXPECT_FALSE(aboutShownAtStart);
    EXPECT_FALSE(window->aboutPane().isVisible());
    press(window->aboutButton());
    EXPECT_TRUE(window->aboutPane().isVisible());
    EXPECT_EQ(window->startButton().label(), "End Test");
}

TEST_F(MainWindowTest, ACompletedTestPutsTheFirstButtonBack) {
    build();
    runFor(200);
    press(window->startButton());
    window->onTestCompleted();
    EXPECT_EQ(window->startButton().label(), "Start Test");
    EXPECT_EQ(window->readyToStart(), 1);
    press(window->startButton());
    EXPECT_EQ(controller->calls,
              (std::vector<std::string>{"chooseCategories", "start", "chooseCategories", "start"}));
}

TEST_F(MainWindowTest, ExitEndsTheLoopWithCodeZero) {
    build();
    runFor(200);
    press(window->startButton());  // a running test is simply abandoned
    press(window->exitButton());
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(controller->calls.back(), "start") << "no score report on the way out";
    EXPECT_NE(window->handle(), 0) << "the entry routine destroys the window after the loop";
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheLoopWithCodeZero) {
    build();
    pump();
    win::InputEvent close;
    close.kind = win::InputKind::Close;
    close.window = window->handle();
    backend->queueEvent(close);
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(window->handle(), 0);
    window.reset();  // the entry routine's delete, after the windows have gone
}

}  // namespace
