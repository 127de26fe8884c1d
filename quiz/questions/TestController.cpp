#include "questions/TestController.h"

#include "geodata/QuestionSet.h"
#include "questions/IncludeQuestionsDialog.h"
#include "shell/ContentPane.h"
#include "shell/MainWindow.h"
#include "shell/StatusField.h"

TestController::TestController(MainWindow& mainWindow, kit::Window& contentPane,
                               StatusField& statusField, const std::string& dataFile)
    : statusField_(statusField), mainWindow_(mainWindow) {
    questionSet_ = std::make_unique<QuestionSet>(contentPane, *this, statusField, dataFile);
}

// The question set goes first: its items may still hold a blink timer or a list.
TestController::~TestController() {
    releaseFeedbackTimer();
    questionSet_.reset();
}

void TestController::chooseCategories(kit::Window& owner) {
    IncludeQuestionsDialog(owner, *questionSet_).run();
}

void TestController::start() {
    questionSet_->resetAll();
    nextQuestion();
}

void TestController::nextQuestion() {
    statusField_.setText("");
    releaseFeedbackTimer();
    if (questionSet_->order().atEnd()) {
        completeTest();
        return;
    }
    if (NamedItem* item = questionSet_->takeNextQuestion()) {
        item->ask();
        return;
    }
    completeTest();
}

void TestController::completeTest() {
    statusField_.setText("Test Completed");
    mainWindow_.onTestCompleted();
    questionSet_->showScoreReport();
}

void TestController::showFeedback(bool correct) {
    statusField_.setText(correct ? "Correct" : "Incorrect");
    MessageBeep(feedbackBeep);
    feedbackTimer_ = std::make_unique<kit::Timer>(
        feedbackMs, kit::Timer::Kind::OneShot, kit::Callback(*this, &TestController::nextQuestion));
}

void TestController::end() {
    releaseFeedbackTimer();
    questionSet_->endTest();
    statusField_.setText("Test Ended");
}

int TestController::showScoreReport() { return questionSet_->showScoreReport(); }

std::unique_ptr<QuizController> makeTestController(MainWindow& mainWindow, ContentPane& contentPane,
                                                   StatusField& statusField) {
    return std::make_unique<TestController>(mainWindow, contentPane, statusField);
}
