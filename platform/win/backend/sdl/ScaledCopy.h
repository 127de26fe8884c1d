// Copies part of a framebuffer to the display, enlarged by a whole factor without blurring.
#pragma once

#include <cstdint>
#include <optional>

#include "win/types.h"

namespace win::sdl {

// A block of 32-bit pixels that the copy reads from or writes to; `pitch` counts pixels.
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct ConstPixelSpan {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Copies `rect` of `source` to `target` with every source pixel becoming a `scale` x `scale`
// block at (x * scale, y * scale). What falls outside either side is left out. Returns the
// target rectangle written, or nothing when no pixel was.
std::optional<PixelRect> copyScaled(ConstPixelSpan source, const RECT& rect, int scale,
                                    PixelSpan target);

}  // namespace win::sdl
