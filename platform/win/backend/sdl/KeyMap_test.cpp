#include "backend/sdl/KeyMap.h"

#include <gtest/gtest.h>

#include "win/messages.h"
#include "wm/Backend.h"

namespace win::sdl {
namespace {

TEST(KeyMap, MapsKeysToVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        WPARAM virtualKey;
    };
    const Case cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_TAB, VK_TAB},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_UP, VK_UP},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_F1, VK_F1},
        {SDLK_F10, 0x79},
        {SDLK_F12, VK_F12},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_RALT, VK_MENU},
        // Keys without a classic code.
        {SDLK_F13, 0},
        {SDLK_CAPSLOCK, 0},
        {SDLK_KP_5, 0},
        {SDLK_COMMA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        EXPECT_EQ(virtualKeyFromKeycode(c.key), c.virtualKey);
    }
}

TEST(KeyMap, MapsEitherSideOfEachModifier) {
    EXPECT_EQ(modifiersFromKeymod(KMOD_NONE), 0u);
    EXPECT_EQ(modifiersFromKeymod(KMOD_LSHIFT), kModShift);
    EXPECT_EQ(modifiersFromKeymod(KMOD_RSHIFT), kModShift);
    EXPECT_EQ(modifiersFromKeymod(KMOD_RCTRL | KMOD_LALT), kModCtrl | kModAlt);
    EXPECT_EQ(modifiersFromKeymod(KMOD_NUM | KMOD_CAPS), 0u);
}

}  // namespace
}  // namespace win::sdl
