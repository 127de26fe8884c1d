// What the quiz's own tests share: a small map of their own, data files written for a test, a
// question set built on them in a window of its own, and answers for the dialogs and message
// boxes that open while a test runs.
//
// The map (100 x 60) is white sea with two green states side by side and a blue lake:
//
//   Westland   x 10..29, y 10..29      Eastland   x 30..49, y 10..29
//   Blue Lake  x 60..69, y 40..49
//
// testData() describes them in the data file's format, with a capital and a largest-city
// question after them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geodata/FeedbackTarget.h"
#include "geodata/QuestionSet.h"
#include "kit/FrameWindow.h"
#include "shell/ShellTestSupport.h"
#include "shell/StatusField.h"

namespace quiztest {

constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);

struct Box {
    int left, top, right, bottom;  // all inclusive
};
constexpr Box westland{10, 10, 29, 29};
constexpr Box eastland{30, 10, 49, 29};
constexpr Box blueLake{60, 40, 69, 49};
constexpr POINT sea{80, 5};

COLORREF testMap(int x, int y);

// An area record whose runs fill `box`, one run per row.
std::string areaRecord(const std::string& keyword, const std::string& name, const Box& box);
std::string cityRecord(const std::string& keyword, const std::string& name,
                       const std::vector<std::string>& answerAndCandidates);
// Westland, Eastland, Blue Lake, "Capital of Westland" (Alpha; Beta, Gamma) and "Largest city
// of Eastland" (Delta; Epsilon), in that order.
std::string testData();

// Each dialog or message box that opens, in turn, goes to the next answer, which may look at it
// and must close it (closeWith). One left open with no answer for it fails the test and is
// cancelled, so that no test waits for ever.
class ModalAnswers {
public:
    using Answer = std::function<void(HWND dialog)>;

    explicit ModalAnswers(std::vector<Answer> answers = {});
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    void add(Answer answer) { answers_.push_back(std::move(answer)); }
    int answered() const { return answered_; }

    // Clicks the button of the dialog with that id, as the user would.
    static void closeWith(HWND dialog, int buttonId);
    // The text of the dialog's control with that id.
    static std::string textOf(HWND dialog, int id);
    // The texts of all the dialog's controls, in their order, one a line.
    static std::string allTexts(HWND dialog);

private:
    static void tick(HWND, UINT, UINT, DWORD);
    void check();

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    int answered_ = 0;
    HWND handled_ = 0;
    UINT timer_ = 0;
};

// A fresh window system with the test map and the quiz's dialogs as the program's resources,
// and data files of the test's own.
class QuizTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` as a data file of this test and returns its DOS path.
    std::string writeDataFile(const std::string& text, const std::string& name = "Terlix.dat");
    std::string folder() const { return folder_; }

private:
    std::string folder_;
};

// The verdicts the question set hands on.
struct RecordedFeedback : FeedbackTarget {
    std::vector<bool> verdicts;
    void showFeedback(bool correct) override { verdicts.push_back(correct); }
};

// A question set on a data file, in a frame of its own: its map pane fills a content pane of
// the frame's client area, at the frame's client origin. Building again replaces the question
// set in the same frame.
class QuestionSetTest : public QuizTest {
protected:
    void TearDown() override;

    void build(const std::string& data);
    void buildFromFile(const std::string& dosPath);
    // Input to the map, in map-picture pixels. A press moves the mouse there first.
    void moveTo(int x, int y) { moveMouse(frame->handle(), x, y); }
    void pressAt(int x, int y, win::MouseButton button = win::MouseButton::Left) {
        moveTo(x, y);
        click(frame->handle(), x, y, button);
    }
    // What the screen shows of the map at (x, y), after whatever waits to be painted.
    COLORREF shownAt(int x, int y);
    NamedItem& item(const std::string& name);
    // Starts a test with every category included and walks the order on to the named item,
    // which is then asked, as the controller would.
    NamedItem& ask(const std::string& name);

    std::unique_ptr<kit::FrameWindow> frame;
    kit::Window* content = nullptr;
    StatusField* status = nullptr;
    RecordedFeedback feedback;
    std::unique_ptr<QuestionSet> questions;
};

// The question set on the real map and the real data file, in a frame of its own, as in
// QuestionSetTest.
class RealDataTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    NamedItem& item(const std::string& name);
    // Includes only `category`, starts a test and returns the items asked, in order, without
    // asking them.
    std::vector<std::string> orderOf(QuestionCategory category);

    std::unique_ptr<kit::FrameWindow> frame;
    StatusField* status = nullptr;
    RecordedFeedback feedback;
    std::unique_ptr<QuestionSet> questions;
};

}  // namespace quiztest
