#include "backend/sdl/KeyMap.h"

#include "win/messages.h"
#include "wm/Backend.h"

namespace win::sdl {

namespace {

struct KeyPair {
    SDL_Keycode key;
    WPARAM virtualKey;
};

constexpr KeyPair kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_TAB, VK_TAB},       {SDLK_BACKSPACE, VK_BACK},  {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT}, {SDLK_SPACE, VK_SPACE},     {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},           {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},         {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
};

}  // namespace

WPARAM virtualKeyFromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WPARAM>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WPARAM>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WPARAM>(VK_F1 + (key - SDLK_F1));
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.key == key) return pair.virtualKey;
    }
    return 0;
}

unsigned modifiersFromKeymod(Uint16 mod) {
    unsigned modifiers = 0;
    if (mod & KMOD_SHIFT) modifiers |= kModShift;
    if (mod & KMOD_CTRL) modifiers |= kModCtrl;
    if (mod & KMOD_ALT) modifiers |= kModAlt;
    return modifiers;
}

}  // namespace win::sdl
