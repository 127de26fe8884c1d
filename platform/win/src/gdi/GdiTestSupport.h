// Small pictures for pixel tests: a memory DC over a bitmap, read back as rows of characters.
//
// '.' is white, '#' black, 'r' red, 'g' green, 'b' blue, 'y' yellow, '-' light grey, and '?'
// any other colour, so an expected picture can be written out in the test.
#pragma once

#include <string>

#include "gdi/GdiInternal.h"
#include "win/gdi.h"

namespace gdi::test {

inline char symbolOf(COLORREF c) {
    switch (c) {
        case RGB(255, 255, 255): return '.';
        case RGB(0, 0, 0): return '#';
        case RGB(255, 0, 0): return 'r';
        case RGB(0, 255, 0): return 'g';
        case RGB(0, 0, 255): return 'b';
        case RGB(255, 255, 0): return 'y';
        case RGB(192, 192, 192): return '-';
        default: return '?';
    }
}

// The picture of a DC's pixels in [0, width) x [0, height), one line a row.
inline std::string picture(HDC hdc, int width, int height) {
    std::string out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(hdc, x, y);
            out.push_back(c == CLR_INVALID ? 'x' : symbolOf(c));
        }
        out.push_back('\n');
    }
    return out;
}

// Rows written one string each, joined the way picture() writes them.
inline std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += line;
        out.push_back('\n');
    }
    return out;
}

// A memory DC with a white colour bitmap selected.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    std::string picture() const { return test::picture(dc_, width_, height_); }

private:
    int width_, height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

// Selects an object for one scope and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

}  // namespace gdi::test
