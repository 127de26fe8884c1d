#include "kit/FormDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "kit/FrameWindow.h"
#include "kit/Timer.h"

namespace {

constexpr int kForm = 3000;
constexpr int kFirstBox = 3001;
constexpr int kSecondBox = 3002;
constexpr int kAbsentBox = 3009;  // bound, but no control of the dialog
constexpr int kNumber = 4001;

const DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 8, 74, 74, 17, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 97, 74, 74, 17, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "First", kFirstBox, 15, 10, 150, 12,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"BUTTON", "Second", kSecondBox, 15, 23, 150, 12,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"STATIC", "Text", kNumber, 15, 40, 16, 8, WS_CHILD | WS_VISIBLE | SS_RIGHT},
};
const DialogTemplate kDialogs[] = {
    {kForm, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 14, 45, 176, 95, "Form", nullptr, 0,
     nullptr, kItems},
};
const ResourceTable kTable{{}, {}, kDialogs};

// The user's part, run from a timer while the dialog's own loop waits.
struct User : kit::Object {
    std::function<void()> act;
    void onTimer() {
        if (act) act();
    }
};

// Ends a dialog that is still up after five seconds of virtual time, failing the test.
struct Watchdog : kit::Object {
    kit::FrameWindow* frame = nullptr;
    void onTimer() {
        HWND active = GetActiveWindow();
        if (active && active != frame->handle()) {
            ADD_FAILURE() << "the dialog never closed";
            EndDialog(active, -2);
        }
    }
};

class FormDialogTest : public kittest::KitTest {
protected:
    std::unique_ptr<kit::FrameWindow> frame;
    User user;
    std::unique_ptr<kit::Timer> userTimer;
    Watchdog watchdog;
    std::unique_ptr<kit::Timer> watchdogTimer;

    void SetUp() override {
        KitTest::SetUp();
        useResources(kTable);
        frame = std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "F");
        frame->show();
        watchdog.frame = frame.get();
        watchdogTimer = std::make_unique<kit::Timer>(5000, kit::Timer::Kind::Periodic,
                                                     kit::Callback(watchdog, &Watchdog::onTimer));
    }
    void TearDown() override {
        watchdogTimer.reset();
        userTimer.reset();
        frame.reset();
        KitTest::TearDown();
    }
    // Has `act` run inside the dialog's loop 100 ms after the dialog opens.
    void whileOpen(std::function<void()> act) {
        user.act = [this, act] {
            userTimer.reset();
            act();
        };
        userTimer = std::make_unique<kit::Timer>(100, kit::Timer::Kind::OneShot,
                                                 kit::Callback(user, &User::onTimer));
    }
    HWND item(int id) { return GetDlgItem(GetActiveWindow(), id); }
};

struct Closing {
    const char* how;
    int result;
    bool stores;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Closing& c, std::ostream* out) { *out << c.how; }

class FormDialogClosing : public FormDialogTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(FormDialogClosing, BoxesShowTheirFlagsAndOnlyOkStoresThem) {
    std::int16_t first = 1;
    std::int16_t second = 0;
    std::int16_t absent = 1;
    kit::FormDialog form(*frame, kForm);
    form.bindCheckBox(kFirstBox, first);
    form.bindCheckBox(kSecondBox, second);
    form.bindCheckBox(kAbsentBox, absent);
    form.bindText(kNumber, "42");
    bool shownRight = false;
    std::string number;
    whileOpen([&] {
        shownRight = IsDlgButtonChecked(GetActiveWindow(), kFirstBox) == 1 &&
                     IsDlgButtonChecked(GetActiveWindow(), kSecondBox) == 0;
        char text[16] = {};
        GetDlgItemText(GetActiveWindow(), kNumber, text, sizeof text);
        number = text;
        clickOn(item(kFirstBox));
        clickOn(item(kSecondBox));
        std::string how = GetParam().how;
        if (how == "Escape") key(VK_ESCAPE);
        else if (how == "Close") PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else clickOn(item(how == "OK" ? IDOK : IDCANCEL));
    });
    EXPECT_EQ(form.run(), GetParam().result);
    EXPECT_TRUE(shownRight);
    EXPECT_EQ(number, "42");
    EXPECT_EQ(first, GetParam().stores ? 0 : 1);
    EXPECT_EQ(second, GetParam().stores ? 1 : 0);
    EXPECT_EQ(absent, 1) << "a flag without a box is never stored into";
    EXPECT_EQ(GetActiveWindow(), frame->handle());
}

INSTANTIATE_TEST_SUITE_P(Ways, FormDialogClosing,
                         ::testing::Values(Closing{"OK", IDOK, true},
                                           Closing{"Cancel", IDCANCEL, false},
                                           Closing{"Escape", IDCANCEL, false},
                                           Closing{"Close", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.how); });

TEST_F(FormDialogTest, AMissingTemplateIsReportedAsMinusOne) {
    kit::FormDialog form(*frame, 999);
    EXPECT_EQ(form.run(), -1);
}

// A timer released in its own callback, which then runs a modal dialog while another timer
// goes on ticking: the feedback timer that ends a test with the score report.
TEST_F(FormDialogTest, ADialogMayRunInsideATimersCallback) {
    struct Feedback : kit::Object {
        std::unique_ptr<kit::Timer> timer;
        kit::FrameWindow* owner = nullptr;
        int result = 0;
        void onTimer() {
            timer.reset();
            kit::FormDialog report(*owner, kForm);
            result = report.run();
        }
    } feedback;
    struct Blink : kit::Object {
        int ticks = 0;
        void onTimer() { ++ticks; }
    } blink;
    feedback.owner = frame.get();
    feedback.timer = std::make_unique<kit::Timer>(50, kit::Timer::Kind::OneShot,
                                                  kit::Callback(feedback, &Feedback::onTimer));
    kit::Timer blinking(250, kit::Timer::Kind::Periodic, kit::Callback(blink, &Blink::onTimer));
    int ticksWhenClosed = -1;
    user.act = [&] {
        if (blink.ticks < 4 || GetActiveWindow() == frame->handle()) return;
        ticksWhenClosed = blink.ticks;
        clickOn(item(IDOK));
    };
    kit::Timer watching(100, kit::Timer::Kind::Periodic, kit::Callback(user, &User::onTimer));
    runFor(2000);
    EXPECT_EQ(feedback.result, IDOK);
    EXPECT_GE(ticksWhenClosed, 4) << "the blink went on while the dialog was up";
    EXPECT_EQ(feedback.timer, nullptr);
}

}  // namespace
