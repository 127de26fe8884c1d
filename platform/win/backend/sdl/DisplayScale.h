// The whole factor by which the display enlarges every window: WIN_SCALE, else the scale the
// program chose when it last ran (Ctrl+Plus, Ctrl+Minus, Ctrl+0), else the display's density.
// Programs never see it; the backend multiplies on the way out and divides on the way in.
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

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 change a program's scale while it runs, from 1 up to
// kMaxZoom or as far as its windows still fit on the display.
constexpr int kMaxZoom = 4;
enum class Zoom { In, Out, Reset };
// The largest scale at which a client area of `width` x `height` fits on a display of
// `displayWidth` x `displayHeight`: at least 1, at most kMaxZoom.
int largestZoom(int width, int height, int displayWidth, int displayHeight);
int zoomed(int scale, Zoom step, int largest);

}  // namespace win::sdl
