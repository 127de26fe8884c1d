// A 32-bit XRGB8888 pixel buffer: a top-level window's framebuffer or a memory bitmap.
//
// Drawing marks what it changes in `dirty`, so the window manager can hand only the changed
// rectangles to the display.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

namespace gdi {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, 0x00RRGGBB
    std::vector<RECT> dirty;            // device rectangles changed since the last takeDirty

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0x00FFFFFF);
    void resize(int w, int h, std::uint32_t fill = 0x00FFFFFF);  // keeps what still fits

    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
    // Records a changed rectangle (clipped to the surface); many small ones fold into their
    // bounding box so the list stays short.
    void markDirty(const RECT& rect);
    std::vector<RECT> takeDirty();
};

// COLORREF (0x00BBGGRR) to and from a pixel (0x00RRGGBB).
constexpr std::uint32_t pixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF colorFromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

}  // namespace gdi
