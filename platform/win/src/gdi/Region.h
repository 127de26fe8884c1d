// A set of pixels made of rectangles, for clipping, invalid areas and visible areas.
//
// Kept as a list of non-overlapping rectangles (right and bottom exclusive). Operations are
// exact: contains() answers for every pixel as the set operations imply.
#pragma once

#include <vector>

#include "win/types.h"

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bounds() const;  // empty RECT {0,0,0,0} for an empty region
    bool contains(int x, int y) const;
    bool intersects(const RECT& rect) const;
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
    std::vector<RECT> rects_;
};

}  // namespace gdi
