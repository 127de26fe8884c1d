// The quiz's main window, titled "Vandomar": 640 x 480 at the top left of the screen, with the
// content pane (About pane, later the map) above a bar of the status field and five command
// buttons. It reads no data while it is being built: 150 ms after, a one-shot timer has the test
// controller made, under the wait cursor. Until then Start Test and Score do nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/FrameWindow.h"
#include "kit/PushButton.h"
#include "kit/Timer.h"
#include "shell/QuizController.h"

class AboutPane;
class ButtonBar;
class ContentPane;
class StatusField;

class MainWindow : public kit::FrameWindow {
public:
    static constexpr UINT startupDelayMs = 150;

    // `makeController` makes the test controller when the start-up timer fires; without one the
    // window stays as it opened, with nothing to test.
    explicit MainWindow(QuizControllerFactory makeController = {});
    ~MainWindow() override;

    int onStartStop();
    int onScore();
    int onHelp();
    int onAbout();
    int onExit();
    void onStartupTimer();
    // The controller's word that the last question of a test has been answered.
    void onTestCompleted();

    // The keyboard of the main window: Tab and Shift+Tab move the focus along the five command
    // buttons, Enter presses the one that has it (Space does too, as on any button); F1 is
    // Help; Escape does nothing, so that no test ends by accident.
    bool keyDown(WPARAM key) override;

    ContentPane& contentPane() { return *contentPane_; }
    ButtonBar& buttonBar() { return *buttonBar_; }
    StatusField& statusField() { return *statusField_; }
    AboutPane& aboutPane() { return *aboutPane_; }
    kit::PushButton& startButton() { return *startButton_; }
    kit::PushButton& scoreButton() { return *scoreButton_; }
    kit::PushButton& helpButton() { return *helpButton_; }
    kit::PushButton& aboutButton() { return *aboutButton_; }
    kit::PushButton& exitButton() { return *exitButton_; }
    QuizController* controller() const { return controller_.get(); }
    bool startupTimerPending() const { return startupTimer_ != nullptr; }
    std::int16_t readyToStart() const { return readyToStart_; }

private:
    kit::PushButton& addCommand(std::int16_t percent, const char* label,
                                int (MainWindow::*handler)());
    void giveStatusFieldItsFont();
    kit::PushButton* focusedCommand() const;
    void focusNextCommand(bool previous);

    // The panes and buttons are windows inside this one, which deletes them.
    ContentPane* contentPane_ = nullptr;
    ButtonBar* buttonBar_ = nullptr;
    StatusField* statusField_ = nullptr;
    kit::PushButton* startButton_ = nullptr;
    kit::PushButton* scoreButton_ = nullptr;
    kit::PushButton* helpButton_ = nullptr;
    kit::PushButton* exitButton_ = nullptr;
    kit::PushButton* aboutButton_ = nullptr;
    std::unique_ptr<QuizController> controller_;
    std::unique_ptr<kit::Timer> startupTimer_;
    std::int16_t readyToStart_;
    AboutPane* aboutPane_;
    QuizControllerFactory makeController_;
};
