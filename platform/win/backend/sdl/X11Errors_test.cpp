// The X error filter on an X server of the test's own (Xvfb): the error a late wake-up earns is
// dropped, every other error still reaches the handler that was there before.
#include "backend/sdl/X11Errors.h"

#include "backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, Bool, Status) would otherwise rename what the headers above declare.
#include <X11/Xlib.h>

namespace {

int errorsSeenEarlier = 0;

int countError(Display*, XErrorEvent*) {
    ++errorsSeenEarlier;
    return 0;
}

class X11ErrorsTest : public testing::Test {
protected:
    void SetUp() override {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        server_ = ::fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            ::close(pipeFds[0]);
            std::string fd = std::to_string(pipeFds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "64x64x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        std::string number;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start (tools/install-deps.sh installs it)";
        displayName_ = ":" + number;
        display_ = XOpenDisplay(displayName_.c_str());
        ASSERT_NE(display_, nullptr);
        errorsSeenEarlier = 0;
        XSetErrorHandler(countError);
        win::sdl::ignoreErrorsOfLateWakeUps();
    }

    void TearDown() override {
        if (display_ != nullptr) XCloseDisplay(display_);
        XSetErrorHandler(nullptr);
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }

    // A window made and destroyed again: its number names nothing any more.
    Window goneWindow() {
        Window window =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(display_, window);
        XSync(display_, False);
        return window;
    }

    pid_t server_ = -1;
    std::string displayName_;
    Display* display_ = nullptr;
};

TEST_F(X11ErrorsTest, AnEventSentToAWindowThatIsGoneIsNoError) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    XSendEvent(display_, goneWindow(), False, NoEventMask, &event);
    XSync(display_, False);
    EXPECT_EQ(errorsSeenEarlier, 0);
}

TEST_F(X11ErrorsTest, OtherErrorsReachTheEarlierHandlerOnceEvenWhenInstalledTwice) {
    win::sdl::ignoreErrorsOfLateWakeUps();
    XMapWindow(display_, goneWindow());
    XSync(display_, False);
    EXPECT_EQ(errorsSeenEarlier, 1);
}

// SDL puts back, as it shuts down, the handler it found when it opened the display; a late
// wake-up's error can surface after that, when SDL closes its connections. Xlib's own handler
// would end the program with status 1.
TEST_F(X11ErrorsTest, TheFilterOutlivesTheSdlBackend) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        XSetErrorHandler(nullptr);
        setenv("DISPLAY", displayName_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        std::unique_ptr<win::Backend> backend = createSdlBackend(error);
        if (!backend) ::_exit(2);
        win::TopLevelInfo info;
        info.client = RECT{0, 0, 32, 32};
        info.visible = true;
        backend->createWindow(1, info);
        backend->destroyWindow(1);
        backend.reset();

        Display* display = XOpenDisplay(displayName_.c_str());
        if (display == nullptr) ::_exit(3);
        Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(display, window);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.format = 32;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no backend, 3: no display, 1: the X error ended it";
}

}  // namespace
