// Runs the quiz: made once, when the main window's start-up timer fires, it builds the question
// set (which reads the data file) and then, for each test, resets every answer, asks one
// question at a time in a random order, shows the verdict on each answer for one second and
// goes on, until no question of an included category is left ("Test Completed") or the user
// ends the test ("Test Ended"); either way the score report follows.
//
// The feedback timer is released in exactly one place per answer: by nextQuestion() when it
// fires (the timer's own callback; the kit allows that, and a completed test's modal score
// report then runs inside the same callback), or by end() when the test is ended first.
#pragma once

#include <memory>
#include <string>

#include "geodata/DataFileReader.h"
#include "geodata/FeedbackTarget.h"
#include "kit/Object.h"
#include "kit/Timer.h"
#include "shell/QuizController.h"

class QuestionSet;

class TestController : public QuizController, public kit::Object, public FeedbackTarget {
public:
    static constexpr UINT feedbackMs = 1000;
    static constexpr UINT feedbackBeep = 2;

    // Reads `dataFile` (a DOS path) before it returns; the map pane goes into `contentPane`.
    TestController(MainWindow& mainWindow, kit::Window& contentPane, StatusField& statusField,
                   const std::string& dataFile = dataFileName);
    ~TestController() override;

    // The Include Questions dialog, bound to the question set's include flags.
    void chooseCategories(kit::Window& owner) override;
    // Every item Remaining, a new order, and the first question.
    void start() override;
    // Ends the running test: pending feedback is dropped, the question being asked withdrawn,
    // the score report shown, and then "Test Ended".
    void end() override;
    int showScoreReport() override;

    // Asks the next question of an included category, or completes the test.
    void nextQuestion();
    // "Correct" or "Incorrect", the beep, and the next question a second later.
    void showFeedback(bool correct) override;

    QuestionSet& questionSet() { return *questionSet_; }
    bool feedbackPending() const { return feedbackTimer_ != nullptr; }

private:
    void releaseFeedbackTimer() { feedbackTimer_.reset(); }
    void completeTest();

    std::unique_ptr<QuestionSet> questionSet_;
    StatusField& statusField_;
    std::unique_ptr<kit::Timer> feedbackTimer_;
    MainWindow& mainWindow_;
};

// The main window's factory of its controller: a TestController on the quiz's data file.
std::unique_ptr<QuizController> makeTestController(MainWindow& mainWindow, ContentPane& contentPane,
                                                   StatusField& statusField);
