// The user's mouse, keyboard and text input from SDL events, in the programs' terms: client
// coordinates divided by the display scale, classic virtual keys, Windows-1252 text.
#pragma once

#include <SDL2/SDL_events.h>

#include "wm/Backend.h"

namespace win::sdl {

// Fills `out` (all but its window) from a mouse, key or text event. Returns false for other
// events and for input the programs have no name for (a key without a virtual key, text that
// Windows-1252 cannot show). `keymod` is the keyboard's modifier state, for mouse events.
bool inputFromEvent(const SDL_Event& event, int scale, Uint16 keymod, InputEvent& out);
// The SDL window an input or window event is for; 0 when it names none.
Uint32 windowIdOfEvent(const SDL_Event& event);

}  // namespace win::sdl
