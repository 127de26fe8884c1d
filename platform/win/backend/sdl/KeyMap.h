// The desktop's keys as the classic virtual-key codes that WM_KEYDOWN carries.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "win/types.h"

namespace win::sdl {

// The virtual key of an SDL key, or 0 for keys the programs have no code for (they still get
// the characters such keys type, through text input).
WPARAM virtualKeyFromKeycode(SDL_Keycode key);
// kModShift, kModCtrl and kModAlt of an SDL modifier state; either side's key counts.
unsigned modifiersFromKeymod(Uint16 mod);

}  // namespace win::sdl
