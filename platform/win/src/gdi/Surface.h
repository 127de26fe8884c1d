// A 32-bit XRGB8888 pixel buffer: a top-level window's framebuffer or a memory bitmap.
//
// Drawing marks what it changes in `dirty`, so the window manager can hand only the changed
// rectangles to the display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/Ink.h"
#include "win/types.h"

namespace gdi {

struct Surface;

// Pixels that a surface may keep in a buffer of someone else's (the display's copy of a window,
// so that a window shown at its own size is held once, not twice). The lender recalls the loan
// before the buffer goes; the surface then copies what it holds into storage of its own.
struct PixelLoan {
    std::uint32_t* pixels = nullptr;  // width x height, rows packed
    int width = 0;
    int height = 0;
    Surface* borrower = nullptr;  // null once the surface has given the buffer back or gone

    void recall();
    // The buffer went before it was recalled: the borrower takes storage of its own, white.
    void lost();
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<RECT> dirty;  // device rectangles changed since the last takeDirty

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0x00FFFFFF);
    // A copy holds its pixels itself; a surface moved keeps its loan.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    ~Surface();
    // Keeps what still fits. A surface that held nothing stores its new pixels only when they
    // are first needed (settled, or drawn on): until then they are `fill`, and cost no memory.
    void resize(int w, int h, std::uint32_t fill = 0x00FFFFFF);

    // Keeps the pixels in `loan` (of this surface's size) from now on, what they were moved there;
    // a loan held already is given back first. returnLoan copies them back into the surface's
    // own storage; resizing does too.
    void borrow(const std::shared_ptr<PixelLoan>& loan);
    void returnLoan();
    void loseLoan();
    bool borrowing() const { return loan_ != nullptr; }

    // A picture of w x h held as one palette index a pixel (top row first), a quarter of its
    // pixels' size. Copying from it (readRow) and reading a pixel (pixelAt) use the indices;
    // anything else that reads or draws makes its pixels first, and the indices go.
    void holdIndexed(int w, int h, std::vector<std::uint8_t> indices,
                     std::vector<std::uint32_t> palette);
    bool indexed() const { return !indices_.empty(); }
    // Pixels [x0, x1) of row y into out[x0, x1), with the fills that wait over them made.
    void readRow(int y, int x0, int x1, std::uint32_t* out) const;
    std::uint32_t pixelAt(int x, int y) const;

    // Every pixel, row-major, 0x00RRGGBB, with the fills that wait made first; a loan is given
    // back first.
    std::vector<std::uint32_t>& pixels() {
        returnLoan();
        settleAll();
        return pixels_;
    }
    const std::vector<std::uint32_t>& pixels() const {
        const_cast<Surface*>(this)->returnLoan();
        settleAll();
        return pixels_;
    }
    // Every pixel, as pixels(), wherever they are kept: a loan stays.
    const std::uint32_t* settledPixels() const {
        settleAll();
        return base();
    }
    // Row y, pixel 0 first, with the fills that wait over it made.
    std::uint32_t* row(int y) {
        settleRow(y);
        return storedRow(y);
    }
    const std::uint32_t* row(int y) const {
        settleRow(y);
        return storedRow(y);
    }
    // Row y as it is stored, for drawing that settles the area it reads or writes itself.
    std::uint32_t* storedRow(int y) { return base() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* storedRow(int y) const {
        return base() + static_cast<std::size_t>(y) * width;
    }

    // A solid fill (within the surface) kept as a rectangle until its pixels are needed. A
    // window is painted again and again, each time erased first: a fill that a later one
    // covers is never made at all, and what is made is what the last paint left.
    void fillLater(const RECT& rect, std::uint32_t pixel);
    // Ink (a glyph) in `pixel` with its bitmap's top-left at (x, y), painted only within `rect`
    // (within the surface), kept in order with the fills until its pixels are needed. Text on a
    // window that is painted again and again is then made only when it is shown or read.
    void drawInkLater(const RECT& rect, const std::shared_ptr<const Ink>& ink, int x, int y,
                      std::uint32_t pixel);
    // Makes the waiting fills' pixels within `area`; cheap when none lies there.
    void settle(const RECT& area) const;
    // Whether every pixel is made and stored: nothing waits, the picture is not indexed, and its
    // storage is there.
    bool settled() const { return waiting_.empty() && indices_.empty() && !unstored_; }
    void settleAll() const;
    // Called each time the surface is handed to the display: fills that have waited through
    // many of these (a window painted once and left alone) are made, so that the fills of a
    // window painted again and again need not be compared with them each time.
    void shown();

    // Records a changed rectangle (clipped to the surface); many small ones fold into their
    // bounding box so the list stays short.
    void markDirty(const RECT& rect);
    std::vector<RECT> takeDirty();

private:
    void settleRow(int y) const {
        if (!settled())
            settle(RECT{0, static_cast<std::int16_t>(y), static_cast<std::int16_t>(width),
                        static_cast<std::int16_t>(y + 1)});
    }
    struct Fill {
        RECT rect;
        std::uint32_t pixel;
        const Ink* ink = nullptr;   // null: the whole rect; else the ink's runs within it
        std::int16_t x = 0, y = 0;  // the ink's top-left
        std::uint32_t since = 0;    // shownCount_ when it was drawn
    };
    void make(const Fill& f, int left, int top, int right, int bottom) const;
    void forgetInks() const;
    void expandIndices() const;
    // Makes the storage of a surface resized while it held nothing, all of it the fill.
    void store() const;
    std::size_t area() const { return static_cast<std::size_t>(width) * height; }
    std::uint32_t* base() const { return lent_ ? lent_ : pixels_.data(); }
    // Made in order, a later fill over an earlier one where they overlap. Settling changes how
    // the picture is stored, never what it shows, so it is allowed on a const surface.
    mutable std::vector<std::uint32_t> pixels_;
    mutable std::vector<Fill> waiting_;
    mutable std::vector<Fill> scratch_;
    mutable std::vector<std::shared_ptr<const Ink>> inks_;  // what the waiting ink points at
    // An indexed picture: pixels_ is empty and nothing waits while these are held.
    mutable std::vector<std::uint8_t> indices_;
    mutable std::vector<std::uint32_t> palette_;
    // The loan's buffer, where the pixels are kept instead of pixels_ while it is held.
    std::shared_ptr<PixelLoan> loan_;
    std::uint32_t* lent_ = nullptr;
    // Resized while holding nothing: pixels_ is empty and every pixel is unstoredFill_.
    mutable bool unstored_ = false;
    std::uint32_t unstoredFill_ = 0;
    std::uint32_t shownCount_ = 0;
};

// COLORREF (0x00BBGGRR) to and from a pixel (0x00RRGGBB).
constexpr std::uint32_t pixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF colorFromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

}  // namespace gdi
