#include "shell/MainWindow.h"

#include "TerlixResources.h"
#include "kit/Application.h"
#include "shell/AboutPane.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonCell.h"
#include "shell/Colours.h"
#include "shell/ContentPane.h"
#include "shell/StatusField.h"
#include "win/help.h"

namespace {

constexpr RECT kFrame{0, 0, 640, 480};
constexpr std::int16_t kBarHeight = 32;
constexpr std::int16_t kStatusPercent = 58;
constexpr RECT kAboutPlacement{50, 10, 570, 400};
constexpr int kCommandId = 1;  // every command button: clicks go by binding, not by id
constexpr int kHelpContext = 100;

// The control that has the keyboard focus gets it back after a modal dialog, which takes it
// away when it disables this window.
class KeepFocus {
public:
    KeepFocus() : focus_(GetFocus()) {}
    ~KeepFocus() {
        if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_) && GetFocus() != focus_) {
            SetFocus(focus_);
        }
    }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    HWND focus_;
};

}  // namespace

MainWindow::MainWindow(QuizControllerFactory makeController)
    : kit::FrameWindow(kFrame, WS_OVERLAPPEDWINDOW, ""),
      readyToStart_(1),
      aboutPane_(nullptr),
      makeController_(std::move(makeController)) {
    setWindowText("Vandomar");
    setIcon(resources::kIcon);

    buttonBar_ = &makeChild<ButtonBar>(kBarHeight);
    statusField_ = &buttonBar_->makeChild<StatusField>(kStatusPercent, "", std::int16_t{0},
                                                       colour::black, colour::lightGrey);
    buttonBar_->addCell(*statusField_);
    startButton_ = &addCommand(12, "Start Test", &MainWindow::onStartStop);
    scoreButton_ = &addCommand(8, "Score", &MainWindow::onScore);
    helpButton_ = &addCommand(7, "Help", &MainWindow::onHelp);
    aboutButton_ = &addCommand(8, "About", &MainWindow::onAbout);
    exitButton_ = &addCommand(6, "Exit", &MainWindow::onExit);
    giveStatusFieldItsFont();
    buttonBar_->show();

    contentPane_ = &makeChild<ContentPane>();
    contentPane_->show();

    show();

    aboutPane_ = &contentPane_->makeChild<AboutPane>(kAboutPlacement);
    aboutPane_->show();

    startupTimer_ = std::make_unique<kit::Timer>(startupDelayMs, kit::Timer::Kind::OneShot,
                                                 kit::Callback(*this, &MainWindow::onStartupTimer));
}

// The controller goes before the windows it writes into.
MainWindow::~MainWindow() {
    startupTimer_.reset();
    controller_.reset();
}

kit::PushButton& MainWindow::addCommand(std::int16_t percent, const char* label,
                                        int (MainWindow::*handler)()) {
    auto& cell = buttonBar_->makeChild<ButtonCell>(percent, label, kCommandId);
    buttonBar_->addCell(cell);
    cell.button().bind(kit::Callback(*this, handler));
    return cell.button();
}

void MainWindow::giveStatusFieldItsFont() {
    auto font = std::make_unique<kit::Font>(
        kit::FontDescription{.face = "Helv", .tenthsOfPoint = 160, .weight = FW_BLACK});
    statusField_->setFontAndColours(std::move(font), statusField_->textColour(),
                                    statusField_->backColour());
}

void MainWindow::onStartupTimer() {
    startupTimer_.reset();
    setCursor(Cursor::Wait);
    if (makeController_) controller_ = makeController_(*this, *contentPane_, *statusField_);
    setCursor(Cursor::Arrow);
}

int MainWindow::onStartStop() {
    if (!controller_) return 1;
    if (readyToStart_ == 1) {
        {
            KeepFocus focus;
            controller_->chooseCategories(*this);
        }
        startButton_->setLabel("End Test");
        readyToStart_ = 0;
        // A map question is never asked under the About picture.
        if (aboutPane_->isVisible()) aboutPane_->onOk();
        controller_->start();
    } else {
        startButton_->setLabel("Start Test");
        readyToStart_ = 1;
        KeepFocus focus;
        controller_->end();
    }
    return 1;
}

void MainWindow::onTestCompleted() {
    startButton_->setLabel("Start Test");
    readyToStart_ = 1;
}

int MainWindow::onScore() {
    if (!controller_) return 1;
    KeepFocus focus;
    return controller_->showScoreReport();
}

int MainWindow::onHelp() { return WinHelp(0, "Terlix.hlp", HELP_CONTEXT, kHelpContext); }

int MainWindow::onAbout() {
    aboutPane_->show();
    return 1;
}

bool MainWindow::keyDown(WPARAM key) {
    switch (key) {
        case VK_F1: onHelp(); return true;
        case VK_ESCAPE: return true;
        case VK_TAB: focusNextCommand(GetKeyState(VK_SHIFT) < 0); return true;
        case VK_RETURN:
            if (kit::PushButton* command = focusedCommand()) command->click();
            return true;
        default: return false;
    }
}

kit::PushButton* MainWindow::focusedCommand() const {
    HWND focus = GetFocus();
    for (kit::PushButton* command :
         {startButton_, scoreButton_, helpButton_, aboutButton_, exitButton_}) {
        if (command->handle() == focus) return command;
    }
    return nullptr;
}

// From no command, Tab goes to the first and Shift+Tab to the last.
void MainWindow::focusNextCommand(bool previous) {
    kit::PushButton* commands[] = {startButton_, scoreButton_, helpButton_, aboutButton_,
                                   exitButton_};
    constexpr int count = 5;
    int at = previous ? count : -1;
    for (int i = 0; i < count; ++i) {
        if (commands[i] == focusedCommand()) at = i;
    }
    int next = ((previous ? at - 1 : at + 1) % count + count) % count;
    SetFocus(commands[next]->handle());
}

int MainWindow::onExit() {
    kit::Application::quit(0);
    return 1;
}
