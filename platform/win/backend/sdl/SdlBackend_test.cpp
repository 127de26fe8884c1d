// The SDL backend on SDL's dummy video driver, which needs no display: windows get surfaces that
// can be read back, and events pushed into SDL's queue come out as the programs' input.
#include "backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr HWND kFrame = 7;

win::TopLevelInfo frameInfo() {
    win::TopLevelInfo info;
    info.title = "Caf\xE9";
    info.outer = RECT{0, 0, 640, 480};
    info.client = RECT{4, 24, 636, 476};
    info.visible = true;
    info.resizable = true;
    info.hasCaption = true;
    return info;
}

// A framebuffer of the frame's client size whose pixel (x, y) is 0x00XXXYYY-ish: unique enough
// to tell every pixel from its neighbours.
gdi::Surface patternSurface(std::uint32_t salt = 0) {
    gdi::Surface surface;
    surface.width = 632;
    surface.height = 452;
    surface.pixels().resize(632 * 452);
    for (int y = 0; y < 452; ++y) {
        for (int x = 0; x < 632; ++x) surface.pixels()[y * 632 + x] = ((x << 12) | y) ^ salt;
    }
    return surface;
}

class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("WIN_SCALE");
    }
    void TearDown() override {
        backend_.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("WIN_SCALE");
    }

    void open(const char* scale) {
        setenv("WIN_SCALE", scale, 1);
        std::string error;
        backend_ = createSdlBackend(error);
        ASSERT_TRUE(backend_) << error;
        backend_->createWindow(kFrame, frameInfo());
        window_ = findWindow();
        ASSERT_NE(window_, nullptr);
    }

    static SDL_Window* findWindow() {
        for (Uint32 id = 1; id < 16; ++id) {
            SDL_Window* w = SDL_GetWindowFromID(id);
            if (w && std::string(SDL_GetWindowTitle(w)) == "Caf\xC3\xA9") return w;
        }
        return nullptr;
    }

    std::uint32_t shownPixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    }

    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<win::Backend> backend_;
    SDL_Window* window_ = nullptr;
};

TEST_F(SdlBackendTest, DesktopWindowIsTheClientAreaEnlarged) {
    open("2");
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    EXPECT_EQ(w, 1264);
    EXPECT_EQ(h, 904);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 48);
    EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE);
    SIZE screen = backend_->screenSize();
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    EXPECT_EQ(screen.cx, bounds.w / 2);
    EXPECT_EQ(screen.cy, bounds.h / 2);

    win::TopLevelInfo moved = frameInfo();
    moved.title = "Ni\xF1o";
    moved.outer = RECT{100, 50, 500, 350};
    moved.client = RECT{104, 74, 496, 346};
    moved.resizable = false;
    backend_->updateWindow(kFrame, moved);
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    EXPECT_EQ(w, 784);
    EXPECT_EQ(h, 544);
    EXPECT_EQ(x, 208);
    EXPECT_EQ(y, 148);
    EXPECT_STREQ(SDL_GetWindowTitle(window_), "Ni\xC3\xB1o");
}

TEST_F(SdlBackendTest, PresentedPixelsBecomeBlocksOnTheSurface) {
    open("2");
    gdi::Surface surface = patternSurface();
    backend_->present(kFrame, surface, {RECT{0, 0, 632, 452}});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{17, 3}, std::pair{631, 451}}) {
        std::uint32_t expected = surface.pixels()[y * 632 + x];
        EXPECT_EQ(shownPixel(2 * x, 2 * y), expected) << x << "," << y;
        EXPECT_EQ(shownPixel(2 * x + 1, 2 * y + 1), expected) << x << "," << y;
    }

    // Only the presented rectangle changes.
    gdi::Surface changed = patternSurface(0xFFFFFF);
    backend_->present(kFrame, changed, {RECT{10, 10, 20, 20}});
    EXPECT_EQ(shownPixel(2 * 15, 2 * 15), changed.pixels()[15 * 632 + 15]);
    EXPECT_EQ(shownPixel(2 * 25, 2 * 15), surface.pixels()[15 * 632 + 25]);
}

TEST_F(SdlBackendTest, AFramebufferAtItsOwnSizeIsKeptOnTheSurfaceUntilTheSizeChanges) {
    open("1");
    gdi::Surface framebuffer;
    framebuffer.resize(632, 452, 0x123456);
    backend_->attachFramebuffer(kFrame, framebuffer);
    ASSERT_TRUE(framebuffer.borrowing());
    framebuffer.fillLater(RECT{10, 10, 20, 20}, 0x00FF00);
    backend_->present(kFrame, framebuffer, {RECT{0, 0, 632, 452}});
    EXPECT_EQ(shownPixel(15, 15), 0x00FF00u);
    EXPECT_EQ(shownPixel(631, 451), 0x123456u);

    // Another picture presented in the window: the framebuffer keeps its own pixels.
    gdi::Surface other = patternSurface();
    backend_->present(kFrame, other, {RECT{0, 0, 632, 452}});
    EXPECT_FALSE(framebuffer.borrowing());
    EXPECT_EQ(shownPixel(15, 15), other.pixels()[15 * 632 + 15]);
    EXPECT_EQ(framebuffer.pixelAt(15, 15), 0x00FF00u);

    // The window grows: the surface goes, and the framebuffer has its pixels back at once.
    backend_->attachFramebuffer(kFrame, framebuffer);
    ASSERT_TRUE(framebuffer.borrowing());
    win::TopLevelInfo larger = frameInfo();
    larger.client.right += 40;
    backend_->updateWindow(kFrame, larger);
    EXPECT_FALSE(framebuffer.borrowing());
    EXPECT_EQ(framebuffer.pixelAt(15, 15), 0x00FF00u);
    EXPECT_EQ(framebuffer.pixelAt(631, 451), 0x123456u);
}

TEST_F(SdlBackendTest, AnEnlargedWindowKeepsItsFramebufferApart) {
    open("2");
    gdi::Surface framebuffer;
    framebuffer.resize(632, 452, 0x123456);
    backend_->attachFramebuffer(kFrame, framebuffer);
    EXPECT_FALSE(framebuffer.borrowing());
    backend_->present(kFrame, framebuffer, {RECT{0, 0, 632, 452}});
    EXPECT_EQ(shownPixel(1263, 903), 0x123456u);
}

TEST_F(SdlBackendTest, InputComesBackForTheWindowInItsOwnPixels) {
    open("2");
    Uint32 id = SDL_GetWindowID(window_);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = id;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.clicks = 1;
    press.button.x = 201;
    press.button.y = 101;
    push(press);
    SDL_Event elsewhere = press;
    elsewhere.button.windowID = id + 100;  // a window the backend does not know
    push(elsewhere);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    SDL_Event resized = close;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    resized.window.data1 = 1001;
    resized.window.data2 = 800;
    push(resized);
    SDL_Event left = close;
    left.window.event = SDL_WINDOWEVENT_LEAVE;
    push(left);

    win::InputEvent event;
    ASSERT_TRUE(backend_->pollEvent(event));
    EXPECT_EQ(event.kind, win::InputKind::ButtonDown);
    EXPECT_EQ(event.window, kFrame);
    EXPECT_EQ(event.x, 100);
    EXPECT_EQ(event.y, 50);
    ASSERT_TRUE(backend_->pollEvent(event));
    EXPECT_EQ(event.kind, win::InputKind::Close);
    EXPECT_EQ(event.window, kFrame);
    ASSERT_TRUE(backend_->pollEvent(event));
    EXPECT_EQ(event.kind, win::InputKind::Resize);
    EXPECT_EQ(event.width, 500);
    EXPECT_EQ(event.height, 400);
    ASSERT_TRUE(backend_->pollEvent(event));
    EXPECT_EQ(event.kind, win::InputKind::MouseLeave);
    EXPECT_EQ(event.window, kFrame);
    EXPECT_FALSE(backend_->pollEvent(event));
}

TEST_F(SdlBackendTest, AWakeFromAnotherThreadEndsTheWait) {
    open("1");
    auto start = std::chrono::steady_clock::now();
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backend_->wake();
    });
    backend_->waitForEvent(20000);
    waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    win::InputEvent event;
    EXPECT_FALSE(backend_->pollEvent(event)) << "a wake is not input";

    // With nothing to report, the wait lasts its time, on the backend's own clock.
    std::uint64_t before = backend_->tickMs();
    backend_->waitForEvent(30);
    EXPECT_GE(backend_->tickMs() - before, 30u);
}

// The dummy driver writes every frame that reaches its display to a numbered BMP file.
TEST_F(SdlBackendTest, PresentsFasterThanFramesReachTheDisplayOncePerFrame) {
    char folder[] = "/tmp/sdl-frames-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    auto frames = [&] {
        return std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator());
    };

    open("1");
    const gdi::Surface pictures[] = {patternSurface(0), patternSurface(1)};
    const std::vector<RECT> whole = {RECT{0, 0, 632, 452}};

    // The first picture goes out at once; one right behind it waits for the next frame, and
    // the program's next wait shows it. "Right behind" is measured from before the first
    // present, so that a machine slow enough to let a frame pass in between is told apart:
    // then the second picture may go out at once too.
    std::uint64_t first = backend_->tickMs();
    backend_->present(kFrame, pictures[0], whole);
    EXPECT_EQ(frames(), 1);
    backend_->present(kFrame, pictures[1], whole);
    bool rightBehind = backend_->tickMs() - first < 15;
    if (rightBehind) {
        EXPECT_EQ(frames(), 1);
    }
    backend_->waitForEvent(100);
    if (rightBehind) {
        EXPECT_EQ(frames(), 2);
    } else {
        EXPECT_GE(frames(), 2);
    }
    EXPECT_EQ(shownPixel(5, 7), pictures[1].pixels()[7 * 632 + 5]);

    // Many presents in a row reach the display no more often than frames pass.
    const long before = frames();
    std::uint64_t start = backend_->tickMs();
    for (int i = 0; i < 20; ++i) backend_->present(kFrame, pictures[i % 2], whole);
    backend_->waitForEvent(50);
    std::uint64_t elapsedMs = backend_->tickMs() - start;
    EXPECT_LE(frames() - before, static_cast<long>(1 + elapsedMs / 16))
        << "in " << elapsedMs << " ms";
    EXPECT_EQ(shownPixel(5, 7), pictures[1].pixels()[7 * 632 + 5]);

    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(SdlBackendTest, ClipboardTextTravelsAsUtf8) {
    open("1");
    backend_->setClipboardText("na\xEFve \x80");
    char* utf8 = SDL_GetClipboardText();
    EXPECT_STREQ(utf8, "na\xC3\xAFve \xE2\x82\xAC");
    SDL_free(utf8);
    SDL_SetClipboardText("\xE2\x80\x9Cquoted\xE2\x80\x9D \xCE\xB1");
    EXPECT_EQ(backend_->clipboardText(), "\x93quoted\x94 ");
}

TEST_F(SdlBackendTest, BeepsWithoutASoundDeviceSayNothing) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);  // a sound card no machine has
    open("1");
    testing::internal::CaptureStderr();
    backend_->beep(0x30);
    backend_->beep(0);
    std::string said = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    EXPECT_EQ(said, "");
}

TEST(SdlBackendStart, RefusesWithAMessageThatSaysWhatToDo) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> env;
        const char* message;
    };
    const Case cases[] = {
        {"no display",
         {},
         "cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "set WIN_BACKEND=headless to run without one"},
        {"a bad scale", {{"WIN_SCALE", "0"}}, "WIN_SCALE is \"0\"; it must be 1, 2 or 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WIN_SCALE");
        for (auto [name, value] : c.env) setenv(name, value, 1);
        std::string error;
        EXPECT_EQ(createSdlBackend(error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    unsetenv("WIN_SCALE");
}

}  // namespace
