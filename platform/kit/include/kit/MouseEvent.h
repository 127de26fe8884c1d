// A mouse movement or button press as a window's handlers receive it: the point in the
// window's client coordinates, the button that went down (None for a movement) and the state
// of the buttons and of Shift and Ctrl (MK_ bits).
#pragma once

#include <cstdint>

#include "win/windows.h"

namespace kit {

struct MouseEvent {
    enum class Button { None, Left, Right, Middle };

    std::int16_t x = 0;
    std::int16_t y = 0;
    Button button = Button::None;
    WPARAM keys = 0;

    POINT point() const { return POINT{x, y}; }
};

}  // namespace kit
