// Whole tests through the main window and its controller, on the test map and data.
#include "questions/TestController.h"

#include <set>

#include "geodata/Area.h"
#include "geodata/City.h"
#include "geodata/QuestionSet.h"
#include "questions/ChoiceList.h"
#include "questions/IncludeQuestionsDialog.h"
#include "questions/QuizTestSupport.h"
#include "shell/AboutPane.h"
#include "shell/ContentPane.h"
#include "shell/MainWindow.h"
#include "shell/MapPane.h"
#include "wm/System.h"

namespace {

using namespace quiztest;

class TestControllerTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        modals = std::make_unique<ModalAnswers>();
    }
    void TearDown() override {
        window.reset();
        modals.reset();
        QuizTest::TearDown();
    }

    void open(const std::string& data) {
        std::string path = writeDataFile(data);
        window = std::make_unique<MainWindow>(
            [this, path](MainWindow& w, ContentPane& c, StatusField& s) {
                auto made = std::make_unique<TestController>(w, c, s, path);
                controller = made.get();
                return std::unique_ptr<QuizController>(std::move(made));
            });
        runFor(200);
        ASSERT_NE(controller, nullptr);
        window->aboutPane().onOk();
        pump();
        idleTimers = runningTimers();
    }

    // Start Test, with the Include Questions dialog closed by `include`, and the score report
    // read when the test completes at once.
    void pressStart(
        ModalAnswers::Answer include = [](HWND d) { ModalAnswers::closeWith(d, IDOK); },
        bool completesAtOnce = false) {
        modals->add(std::move(include));
        if (completesAtOnce) expectReport();
        clickOn(window->startButton().handle());
    }
    // End Test or Score, with the score report that follows read into `report` and closed.
    void pressWithReport(kit::PushButton& button) {
        expectReport();
        clickOn(button.handle());
    }
    void expectReport() {
        modals->add([this](HWND dialog) {
            report.clear();
            for (int id = 4001; id <= 4035; ++id) {
                if (GetDlgItem(dialog, id)) report[id] = ModalAnswers::textOf(dialog, id);
            }
            whileReportShown();
            ModalAnswers::closeWith(dialog, IDOK);
        });
    }

    QuestionSet& questions() { return controller->questionSet(); }
    std::string status() { return window->statusField().text(); }
    std::size_t runningTimers() const { return wm::System::get().timers.size(); }

    void answer(bool right) {
        NamedItem* asked = questions().current();
        ASSERT_NE(asked, nullptr);
        ASSERT_EQ(status(), asked->name());
        if (auto* area = dynamic_cast<Area*>(asked)) {
            const ::Run& run = area->runs()[0];
            int x = right ? (run.x1 + run.x2) / 2 : sea.x;
            int y = right ? run.y1 : sea.y;
            moveMouse(window->handle(), x, y);
            click(window->handle(), x, y);
        } else {
            auto& city = dynamic_cast<City&>(*asked);
            kit::PushButton* chosen = city.answerChoice();
            if (!right) {
                for (kit::Window* child : city.choiceList()->children()) {
                    auto* entry = dynamic_cast<kit::PushButton*>(child);
                    if (entry->commandId() == City::otherId) chosen = entry;
                }
            }
            clickOn(chosen->handle());
        }
    }
    // Answers every question of the test, right or wrong as `right` says, and waits out the
    // feedback of each; returns the names asked, in order.
    std::vector<std::string> answerAll(const std::function<bool(const NamedItem&)>& right) {
        std::vector<std::string> asked;
        for (int guard = 0; guard < 20 && window->readyToStart() == 0; ++guard) {
            NamedItem* item = questions().current();
            asked.push_back(item->name());
            bool correct = right(*item);
            answer(correct);
            runFor(correct ? 10 : 2300);
            EXPECT_EQ(status(), correct ? "Correct" : "Incorrect");
            EXPECT_TRUE(controller->feedbackPending());
            runFor(1000);
        }
        return asked;
    }

    std::unique_ptr<MainWindow> window;
    TestController* controller = nullptr;
    std::unique_ptr<ModalAnswers> modals;
    std::map<int, std::string> report;
    std::function<void()> whileReportShown = [] {};
    std::size_t idleTimers = 0;
};

TEST_F(TestControllerTest, ADefaultTestAsksEveryStateOnceAndCompletesWithTheReport) {
    open(testData());
    pressStart();
    EXPECT_EQ(window->startButton().label(), "End Test");
    EXPECT_EQ(window->readyToStart(), 0);
    int beepsBefore = backend->beeps();

    bool reportedInsideTheCallback = false;
    whileReportShown = [&] {
        EXPECT_EQ(status(), "Test Completed");
        EXPECT_EQ(window->startButton().label(), "Start Test");
        EXPECT_EQ(window->readyToStart(), 1);
        EXPECT_FALSE(controller->feedbackPending());
        EXPECT_EQ(runningTimers(), idleTimers) << "the feedback timer has been released";
        reportedInsideTheCallback = true;
    };
    expectReport();
    std::vector<std::string> asked = answerAll([](const NamedItem&) { return true; });

    EXPECT_EQ(std::multiset<std::string>(asked.begin(), asked.end()),
              (std::multiset<std::string>{"Westland", "Eastland"}));
    EXPECT_TRUE(reportedInsideTheCallback);
    EXPECT_EQ(backend->beeps() - beepsBefore, 2);
    EXPECT_EQ(backend->lastBeep(), 2);
    EXPECT_EQ(report[4001], "2");
    EXPECT_EQ(report[4011], "0");
    EXPECT_EQ(report[4031], "100");
    EXPECT_EQ(report[4022], "1");
    EXPECT_EQ(report[4024], "1");
    EXPECT_EQ(report[4023], "1");
    EXPECT_EQ(report[4035], "100");
    EXPECT_EQ(status(), "Test Completed");
    runFor(3000);
    EXPECT_EQ(status(), "Test Completed") << "nothing is asked after the test";
    EXPECT_EQ(runningTimers(), idleTimers);
}

// The area under the mouse is highlighted and no other: once the mouse is off the map, by
// whatever way, Westland shows its own colour again on the picture and on the screen.
TEST_F(TestControllerTest, TheHighlightIsGoneOnceTheMouseLeavesTheMap) {
    open(testData());
    HWND main = window->handle();
    MapPane& map = questions().mapPane();
    auto leaveBy = [&](const char* how, const std::function<void()>& leave) {
        moveMouse(main, 20, 20);
        ASSERT_EQ(map.pixelAt(20, 20), white) << how << ": Westland is highlighted first";
        leave();
        pump();
        EXPECT_EQ(map.pixelAt(20, 20), green) << how;
        EXPECT_EQ(pixelOf(map.handle(), 20, 20), green) << how;
        EXPECT_EQ(questions().hoverIndex(), QuestionSet::noHover) << how;
    };
    leaveBy("onto the bar", [&] { moveMouse(main, 20, 440); });
    auto middleOf = [&](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT p{static_cast<std::int16_t>((r.left + r.right) / 2),
                static_cast<std::int16_t>((r.top + r.bottom) / 2)};
        ScreenToClient(main, &p);
        return p;
    };
    leaveBy("onto a button of the bar", [&] {
        POINT p = middleOf(window->scoreButton().handle());
        moveMouse(main, p.x, p.y);
    });
    leaveBy("out of the window", [&] {
        win::InputEvent e;
        e.kind = win::InputKind::MouseLeave;
        e.window = main;
        backend->queueEvent(e);
    });
    leaveBy("onto the score report", [&] {
        modals->add([&](HWND dialog) {
            win::InputEvent e;
            e.kind = win::InputKind::MouseMove;
            e.window = dialog;
            e.x = 20;
            e.y = 20;
            backend->queueEvent(e);
            pump();
            EXPECT_EQ(map.pixelAt(20, 20), green) << "behind the score report";
            ModalAnswers::closeWith(dialog, IDOK);
        });
        clickOn(window->scoreButton().handle());
    });
    pressStart([](HWND d) {
        CheckDlgButton(d, 3001, 0);
        CheckDlgButton(d, 3003, 1);
        ModalAnswers::closeWith(d, IDOK);
    });
    auto* city = dynamic_cast<City*>(questions().current());
    ASSERT_NE(city, nullptr);
    leaveBy("onto a city question's list", [&] {
        POINT p = middleOf(city->choiceList()->handle());
        moveMouse(main, p.x, p.y);
    });
}

TEST_F(TestControllerTest, TabWalksTheFiveCommandsAndEnterPressesTheFocusedOne) {
    open(testData());
    HWND main = window->handle();
    kit::PushButton* order[] = {&window->startButton(), &window->scoreButton(),
                                &window->helpButton(), &window->aboutButton(),
                                &window->exitButton()};
    for (int i = 0; i < 7; ++i) {
        key(main, VK_TAB);
        EXPECT_EQ(GetFocus(), order[i % 5]->handle()) << "Tab " << i + 1;
    }
    key(main, VK_TAB, win::kModShift);
    EXPECT_EQ(GetFocus(), order[0]->handle()) << "Shift+Tab goes back";
    key(main, VK_TAB, win::kModShift);
    EXPECT_EQ(GetFocus(), order[4]->handle()) << "and round";

    key(main, VK_TAB);  // round to Start Test
    modals->add([](HWND d) { ModalAnswers::closeWith(d, IDOK); });
    key(main, VK_RETURN);
    EXPECT_EQ(window->startButton().label(), "End Test");
    EXPECT_EQ(GetFocus(), window->startButton().handle()) << "the focus is back after the dialog";
    NamedItem* asked = questions().current();
    key(main, VK_ESCAPE);
    EXPECT_EQ(window->startButton().label(), "End Test") << "Escape does not end the test";
    EXPECT_EQ(questions().current(), asked);
    pressWithReport(window->startButton());
    EXPECT_EQ(status(), "Test Ended");
}

// Choosing an entry by keyboard is a click on it: the right one closes the list with Correct,
// another one blinks the answer.
TEST_F(TestControllerTest, ACityListTakesTheFocusAndItsEntriesGoByNumberArrowsAndEnter) {
    open(cityRecord("CapitalCity", "Capital of Westland", {"Alpha", "Beta", "Gamma"}) +
         cityRecord("CapitalCity", "Capital of Eastland", {"Delta", "Epsilon", "Zeta"}));
    pressStart([](HWND d) {
        CheckDlgButton(d, 3001, 0);
        CheckDlgButton(d, 3003, 1);
        ModalAnswers::closeWith(d, IDOK);
    });
    HWND main = window->handle();
    auto city = [&] { return dynamic_cast<City*>(questions().current()); };
    auto entries = [&] { return city()->choiceList()->entryButtons(); };
    auto placeOf = [&](const std::string& text) {
        std::vector<kit::PushButton*> buttons = entries();
        std::size_t place = 0;
        while (place < buttons.size() && buttons[place]->label() != text) ++place;
        return place;
    };
    for (int question = 0; question < 2; ++question) {
        ASSERT_NE(city(), nullptr);
        ASSERT_EQ(entries().size(), 3u);
        std::string answer = city()->answer();
        std::string other = city()->candidates()[1];
        EXPECT_EQ(GetFocus(), entries()[0]->handle()) << "the list takes the focus at the top";
        key(main, VK_DOWN);
        EXPECT_EQ(GetFocus(), entries()[1]->handle());
        key(main, VK_TAB);
        EXPECT_EQ(GetFocus(), entries()[2]->handle());
        key(main, VK_DOWN);
        EXPECT_EQ(GetFocus(), entries()[0]->handle()) << "Down goes round";
        key(main, VK_UP);
        EXPECT_EQ(GetFocus(), entries()[2]->handle()) << "Up goes round";
        key(main, '4');
        ASSERT_NE(city()->choiceList(), nullptr) << "there is no fourth entry";
        if (question == 0) {
            key(main, static_cast<WPARAM>('1' + placeOf(other)));
            EXPECT_TRUE(questions().cityBlink().running()) << "a wrong number blinks the answer";
            key(main, static_cast<WPARAM>('1' + placeOf(answer)));
            EXPECT_TRUE(questions().cityBlink().running()) << "and keys change nothing meanwhile";
            runFor(2100);
            EXPECT_EQ(status(), "Incorrect");
        } else {
            key(main, VK_TAB, win::kModShift);  // from the bottom entry
            while (GetFocus() != entries()[placeOf(answer)]->handle()) key(main, VK_UP);
            expectReport();
            key(main, VK_RETURN);
            EXPECT_EQ(status(), "Correct");
            EXPECT_EQ(city()->choiceList(), nullptr);
        }
        runFor(1010);
    }
    EXPECT_EQ(report[4004], "1");
    EXPECT_EQ(report[4014], "1");
}

TEST_F(TestControllerTest, ATestAnsweredWrongEverywhereScoresZeroInEveryCategory) {
    open(testData());
    pressStart([](HWND d) {
        for (int id : {3001, 3002, 3003, 3004}) CheckDlgButton(d, id, 1);
        ModalAnswers::closeWith(d, IDOK);
    });
    expectReport();
    std::vector<std::string> asked = answerAll([](const NamedItem&) { return false; });
    EXPECT_EQ(asked.size(), 5u);
    for (int id : {4001, 4002, 4003, 4004, 4005}) EXPECT_EQ(report[id], "0") << id;
    EXPECT_EQ(report[4015], "5");
    for (int id : {4031, 4032, 4033, 4034, 4035}) EXPECT_EQ(report[id], "0") << id;
}

TEST_F(TestControllerTest, EndTestDuringTheFeedbackCountsTheAnswerAndAsksNothingMore) {
    open(testData());
    pressStart();
    NamedItem* first = questions().current();
    answer(true);
    ASSERT_TRUE(controller->feedbackPending());
    EXPECT_EQ(runningTimers(), idleTimers + 1);
    pressWithReport(window->startButton());
    EXPECT_EQ(report[4001], "1") << "the answer just given counts";
    EXPECT_EQ(report[4021], "1");
    EXPECT_EQ(status(), "Test Ended");
    EXPECT_EQ(window->startButton().label(), "Start Test");
    EXPECT_FALSE(controller->feedbackPending());
    EXPECT_EQ(runningTimers(), idleTimers) << "the feedback timer has been released";
    runFor(3000);
    EXPECT_EQ(status(), "Test Ended");
    EXPECT_EQ(questions().current(), first);
    EXPECT_EQ(questions().mapPane().activeQuestion(), nullptr);

    // A second test: the first one's feedback timer is not touched again.
    pressStart();
    EXPECT_EQ(runningTimers(), idleTimers);
    answer(true);
    EXPECT_EQ(runningTimers(), idleTimers + 1);
    runFor(1010);
    EXPECT_EQ(runningTimers(), idleTimers);
    EXPECT_EQ(status(), questions().current()->name());
}

TEST_F(TestControllerTest, EndTestDuringABlinkWithdrawsTheQuestionWhichStaysRemaining) {
    open(testData());
    pressStart();
    auto* asked = dynamic_cast<Area*>(questions().current());
    ASSERT_NE(asked, nullptr);
    answer(false);
    runFor(300);
    ASSERT_TRUE(questions().areaBlink().running());
    pressWithReport(window->startButton());
    EXPECT_EQ(report[4021], "2");
    EXPECT_EQ(report[4011], "0");
    EXPECT_EQ(status(), "Test Ended");
    EXPECT_FALSE(questions().areaBlink().running());
    EXPECT_EQ(asked->status(), AnswerStatus::Remaining);
    const ::Run& run = asked->runs()[0];
    EXPECT_EQ(questions().mapPane().pixelAt(run.x1, run.y1), asked->colour());
    runFor(3000);
    EXPECT_EQ(status(), "Test Ended") << "no Incorrect follows, and no question";
    EXPECT_FALSE(controller->feedbackPending());
}

TEST_F(TestControllerTest, EndTestWhileAListIsOpenClosesIt) {
    open(testData());
    pressStart([](HWND d) {
        CheckDlgButton(d, 3001, 0);
        CheckDlgButton(d, 3003, 1);
        ModalAnswers::closeWith(d, IDOK);
    });
    auto* city = dynamic_cast<City*>(questions().current());
    ASSERT_NE(city, nullptr);
    ASSERT_NE(city->choiceList(), nullptr);
    pressWithReport(window->startButton());
    EXPECT_EQ(city->choiceList(), nullptr);
    EXPECT_EQ(report[4024], "1");
    EXPECT_EQ(status(), "Test Ended");
}

TEST_F(TestControllerTest, WithEveryBoxClearedTheTestCompletesAtOnceAllRemaining) {
    open(testData());
    pressStart(
        [](HWND d) {
            CheckDlgButton(d, 3001, 0);
            ModalAnswers::closeWith(d, IDOK);
        },
        true);
    EXPECT_EQ(status(), "Test Completed");
    EXPECT_EQ(window->startButton().label(), "Start Test");
    EXPECT_EQ(window->readyToStart(), 1);
    EXPECT_EQ(report[4025], "5");
    EXPECT_EQ(report[4021], "2");
    EXPECT_EQ(report[4035], "0");
}

TEST_F(TestControllerTest, CancelStillStartsTheTestWithTheCategoriesChosenBefore) {
    open(testData());
    pressStart([](HWND d) {
        CheckDlgButton(d, 3001, 0);
        CheckDlgButton(d, 3002, 1);
        ModalAnswers::closeWith(d, IDOK);
    });
    pressWithReport(window->startButton());

    std::vector<UINT> shown;
    pressStart([&](HWND d) {
        for (int id : {3001, 3002, 3003, 3004}) shown.push_back(IsDlgButtonChecked(d, id));
        CheckDlgButton(d, 3002, 0);
        CheckDlgButton(d, 3004, 1);
        ModalAnswers::closeWith(d, IDCANCEL);
    });
    EXPECT_EQ(shown, (std::vector<UINT>{0, 1, 0, 0}));
    EXPECT_EQ(window->startButton().label(), "End Test");
    ASSERT_NE(questions().current(), nullptr);
    EXPECT_EQ(questions().current()->name(), "Blue Lake") << "the lake, as chosen before";
    EXPECT_EQ(status(), "Blue Lake");
}

TEST_F(TestControllerTest, ScoreDuringATestShowsTheCountsSoFarAndLeavesItRunning) {
    open(testData());
    pressStart();
    answer(true);
    runFor(1010);
    std::string asked = status();
    ASSERT_NE(asked, "Correct");
    pressWithReport(window->scoreButton());
    EXPECT_EQ(report[4001], "1");
    EXPECT_EQ(report[4021], "1") << "the question being asked is still remaining";
    EXPECT_EQ(status(), asked);
    EXPECT_EQ(window->startButton().label(), "End Test");
    answer(true);
    EXPECT_EQ(status(), "Correct");
}

TEST_F(TestControllerTest, ScoreBeforeAnyTestShowsEveryItemRemaining) {
    open(testData());
    pressWithReport(window->scoreButton());
    EXPECT_EQ(report[4021], "2");
    EXPECT_EQ(report[4022], "1");
    EXPECT_EQ(report[4025], "5");
    EXPECT_EQ(report[4031], "0");
}

}  // namespace
