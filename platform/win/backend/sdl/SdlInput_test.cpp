#include "backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>

#include "win/messages.h"

namespace win::sdl {
namespace {

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

SDL_Event wheel(int y, Uint32 direction, int mouseX, int mouseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

TEST(SdlInput, MouseCoordinatesAreDividedByTheScale) {
    InputEvent out;
    ASSERT_TRUE(inputFromEvent(motion(301, 41), 2, KMOD_LSHIFT, out));
    EXPECT_EQ(out.kind, InputKind::MouseMove);
    EXPECT_EQ(out.x, 150);
    EXPECT_EQ(out.y, 20);
    EXPECT_EQ(out.modifiers, kModShift);

    // Dragging out past the window's left edge while the button is held.
    ASSERT_TRUE(inputFromEvent(motion(-1, 5), 3, KMOD_NONE, out));
    EXPECT_EQ(out.x, -1);
    EXPECT_EQ(out.y, 1);
}

TEST(SdlInput, ButtonsAndTheirClickCounts) {
    struct Case {
        const char* name;
        SDL_Event event;
        InputKind kind;
        MouseButton button;
        int clicks;
    };
    const Case cases[] = {
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1),
         InputKind::ButtonDown, MouseButton::Left, 1},
        {"second press of a double click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2),
         InputKind::ButtonDown, MouseButton::Left, 2},
        {"third press starts over", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 3),
         InputKind::ButtonDown, MouseButton::Left, 1},
        {"fourth press is a double click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 4),
         InputKind::ButtonDown, MouseButton::Left, 2},
        {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20, 1),
         InputKind::ButtonUp, MouseButton::Right, 1},
        {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20, 1),
         InputKind::ButtonDown, MouseButton::Middle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputEvent out;
        ASSERT_TRUE(inputFromEvent(c.event, 2, KMOD_NONE, out));
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.button, c.button);
        EXPECT_EQ(out.clicks, c.clicks);
        EXPECT_EQ(out.x, 5);
        EXPECT_EQ(out.y, 10);
    }
    InputEvent out;
    EXPECT_FALSE(inputFromEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1, 1), 1, 0, out));
}

TEST(SdlInput, WheelNotchesAre120EachWayRoundAsTheUserSeesIt) {
    InputEvent out;
    ASSERT_TRUE(inputFromEvent(wheel(1, SDL_MOUSEWHEEL_NORMAL, 60, 90), 3, KMOD_NONE, out));
    EXPECT_EQ(out.kind, InputKind::Wheel);
    EXPECT_EQ(out.wheelDelta, 120);
    EXPECT_EQ(out.x, 20);
    EXPECT_EQ(out.y, 30);
    ASSERT_TRUE(inputFromEvent(wheel(-2, SDL_MOUSEWHEEL_NORMAL, 0, 0), 1, KMOD_NONE, out));
    EXPECT_EQ(out.wheelDelta, -240);
    ASSERT_TRUE(inputFromEvent(wheel(1, SDL_MOUSEWHEEL_FLIPPED, 0, 0), 1, KMOD_NONE, out));
    EXPECT_EQ(out.wheelDelta, -120);
    EXPECT_FALSE(inputFromEvent(wheel(0, SDL_MOUSEWHEEL_NORMAL, 0, 0), 1, KMOD_NONE, out));
}

TEST(SdlInput, KeysCarryTheirOwnModifiers) {
    InputEvent out;
    ASSERT_TRUE(inputFromEvent(key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), 2, KMOD_NONE, out));
    EXPECT_EQ(out.kind, InputKind::KeyDown);
    EXPECT_EQ(out.virtualKey, 'Q');
    EXPECT_EQ(out.modifiers, kModCtrl);
    ASSERT_TRUE(inputFromEvent(key(SDL_KEYUP, SDLK_F4, KMOD_RALT), 2, KMOD_NONE, out));
    EXPECT_EQ(out.kind, InputKind::KeyUp);
    EXPECT_EQ(out.virtualKey, VK_F1 + 3);
    EXPECT_EQ(out.modifiers, kModAlt);
    EXPECT_FALSE(inputFromEvent(key(SDL_KEYDOWN, SDLK_CAPSLOCK, KMOD_NONE), 2, KMOD_NONE, out));
}

TEST(SdlInput, TextArrivesInWindows1252) {
    InputEvent out;
    ASSERT_TRUE(inputFromEvent(text("\xC3\xA9t\xC3\xA9"), 1, KMOD_NONE, out));
    EXPECT_EQ(out.kind, InputKind::Text);
    EXPECT_EQ(out.text, "\xE9t\xE9");
    EXPECT_FALSE(inputFromEvent(text("\xE4\xB8\xAD"), 1, KMOD_NONE, out)) << "a Chinese character";
}

TEST(SdlInput, OtherEventsAreNotInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    InputEvent out;
    EXPECT_FALSE(inputFromEvent(quit, 1, KMOD_NONE, out));
    EXPECT_EQ(windowIdOfEvent(quit), 0u);
    SDL_Event press = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, 1);
    press.button.windowID = 7;
    EXPECT_EQ(windowIdOfEvent(press), 7u);
}

}  // namespace
}  // namespace win::sdl
