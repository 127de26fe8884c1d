// The objects behind HGDIOBJ handles: pens, brushes, fonts, bitmaps and regions.
//
// Every kind lives in one handle table, so that SelectObject can tell what it was given. An
// object that a device context uses (selected now, or in a state saved by SaveDC) counts its
// uses; DeleteObject of a used object only marks it, and the last release frees it, so no DC
// ever draws with freed memory. A marked object is gone for the program: its handle looks up
// as stale. Stock objects are never freed.
#pragma once

#include <memory>
#include <variant>

#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "win/gdi.h"

namespace gdi {

struct Pen {
    int style = PS_SOLID;
    int width = 1;  // device pixels; 0 and 1 both mean a one-pixel line
    COLORREF colour = 0;
};

struct Brush {
    bool hollow = false;  // NULL_BRUSH: paints nothing
    COLORREF colour = 0;
};

class FontInstance;

struct Font {
    LOGFONT logFont{};
    bool systemFont = false;  // the stock system font's own look and metrics
    // What it was last realized as, by which engine and at which density: text drawn again
    // and again in one font looks it up once.
    mutable FontInstance* realized = nullptr;
    mutable unsigned realizedBy = 0;
    mutable int realizedDpi = 0;
};

struct Bitmap {
    std::unique_ptr<Surface> surface;
    int bitsPerPixel = 32;  // what the bitmap stands for (GetObject); pixels are always XRGB
    HDC selectedInto = 0;   // the memory DC that uses it, if any
};

struct RegionObject {
    Region region;
};

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

struct GdiObject {
    std::variant<Pen, Brush, Font, Bitmap, RegionObject> value;
    bool stock = false;
    bool deletePending = false;
    int uses = 0;

    ObjectKind kind() const { return static_cast<ObjectKind>(value.index()); }
};

// Objects are looked up through these at the public edge: each returns null for 0, a stale or
// deleted handle, or a handle of another kind.
GdiObject* findObject(HGDIOBJ handle);
Pen* findPen(HGDIOBJ handle);
Brush* findBrush(HGDIOBJ handle);
Font* findFont(HGDIOBJ handle);
Bitmap* findBitmap(HGDIOBJ handle);
Region* findRegion(HGDIOBJ handle);

// Adds an object; 0 when every handle is taken.
HGDIOBJ addObject(GdiObject object);
// The object a DC uses, found even when DeleteObject has marked it: a DC keeps what it holds.
GdiObject* usedObject(HGDIOBJ handle);
// Counts one use by `hdc`, and takes it back; the last release frees a marked object.
void retainObject(HGDIOBJ handle, HDC hdc);
void releaseObject(HGDIOBJ handle);
// DeleteObject: false for an unknown handle or a stock object.
bool deleteObject(HGDIOBJ handle);

HGDIOBJ stockObject(int index);  // 0 for an index that names no stock object
// The 1 x 1 monochrome bitmap every memory DC starts with.
HBITMAP defaultBitmap();

// The colour a brush paints with: GDI brushes and COLOR_x + 1 system colours. False for a
// hollow brush or a handle that names no brush.
bool brushColour(HBRUSH brush, COLORREF& colour);

}  // namespace gdi
