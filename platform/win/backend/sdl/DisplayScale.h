// The whole factor by which the display enlarges every window: WIN_SCALE, or the display's
// density. Programs never see it; the backend multiplies on the way out and divides on the way in.
#pragma once

#include <optional>
#include <string_view>

namespace win::sdl {

constexpr int kMaxScale = 3;

// WIN_SCALE's value when it is 1, 2 or 3; nothing for anything else.
std::optional<int> parseScale(std::string_view value);
// The scale for a display of `dpi` dots per inch: 96 to a step, from 1 up to kMaxScale.
int scaleFromDpi(float dpi);
// Display coordinates to the programs' (rounding down, also left of or above the window).
int unscale(int value, int scale);

}  // namespace win::sdl
