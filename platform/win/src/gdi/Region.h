// A set of pixels made of rectangles, for clipping, invalid areas and visible areas.
//
// Kept as a list of non-overlapping rectangles (right and bottom exclusive). Operations are
// exact: contains() answers for every pixel as the set operations imply.
//
// The list is in canonical banded form: rectangles sorted by top, then left; rectangles that
// share rows share the same top and bottom (a band); rectangles in a band neither overlap nor
// touch; adjacent bands with the same columns are merged. One pixel set has exactly one such
// list, so equality compares lists.
#pragma once

#include <span>

#include "gdi/RectList.h"
#include "win/types.h"

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    std::span<const RECT> rects() const { return rects_; }
    RECT bounds() const;  // empty RECT {0,0,0,0} for an empty region
    bool contains(int x, int y) const;
    bool intersects(const RECT& rect) const;
    // Whether every pixel of `rect` is in the region (an empty rectangle always is).
    bool holds(const RECT& rect) const;
    // The rectangles of the band that holds row y, left to right; empty when no band does.
    std::span<const RECT> rowAt(int y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION, as GDI reports a region's kind.
    int kind() const;

    void clear() { rects_.clear(); }
    void unite(const Region& other);
    void unite(const RECT& rect);
    void intersect(const Region& other);
    void intersect(const RECT& rect);
    void subtract(const Region& other);
    void subtract(const RECT& rect);
    void exclusiveOr(const Region& other);
    void offset(int dx, int dy);

    bool operator==(const Region& other) const;  // same pixel set

private:
    RectList rects_;
};

}  // namespace gdi
