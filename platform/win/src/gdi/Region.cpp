#include "gdi/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include "win/gdi.h"

namespace gdi {

namespace {

enum class Op { Union, Intersect, Subtract, Xor };

bool keeps(Op op, bool inA, bool inB) {
    switch (op) {
        case Op::Union: return inA || inB;
        case Op::Intersect: return inA && inB;
        case Op::Subtract: return inA && !inB;
        case Op::Xor: return inA != inB;
    }
    return false;
}

std::int16_t clamp16(int v) {
    return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// One past the last rectangle of the band that starts at `first`.
std::size_t bandEnd(const RectList& rects, std::size_t first) {
    std::size_t end = first;
    while (end < rects.size() && rects[end].top == rects[first].top) ++end;
    return end;
}

// Appends to `out` the columns of one band row [top, bottom) that `op` keeps from the two
// column lists (each sorted, neither overlapping nor touching), merging touching results.
void combineColumns(const RECT* a, const RECT* aEnd, const RECT* b, const RECT* bEnd, Op op,
                    int top, int bottom, RectList& out) {
    bool inA = false;
    bool inB = false;
    int start = 0;
    std::size_t bandStart = out.size();
    while (true) {
        int nextA = a < aEnd ? (inA ? a->right : a->left) : INT_MAX;
        int nextB = b < bEnd ? (inB ? b->right : b->left) : INT_MAX;
        int x = std::min(nextA, nextB);
        if (x == INT_MAX) break;
        bool before = keeps(op, inA, inB);
        if (nextA == x) {
            if (inA) ++a;
            inA = !inA;
        }
        if (nextB == x) {
            if (inB) ++b;
            inB = !inB;
        }
        bool after = keeps(op, inA, inB);
        if (!before && after) {
            start = x;
        } else if (before && !after) {
            if (out.size() > bandStart && out.back().right == start) {
                out.back().right = static_cast<std::int16_t>(x);
            } else {
                out.push_back(RECT{static_cast<std::int16_t>(start), static_cast<std::int16_t>(top),
                                   static_cast<std::int16_t>(x),
                                   static_cast<std::int16_t>(bottom)});
            }
        }
    }
}

// Merges the band just appended at [last, end) into the band before it at [previous, last)
// when they are adjacent and have the same columns.
void coalesce(RectList& out, std::size_t previous, std::size_t last) {
    std::size_t count = out.size() - last;
    if (count == 0 || last - previous != count) return;
    if (out[previous].bottom != out[last].top) return;
    for (std::size_t i = 0; i < count; ++i) {
        if (out[previous + i].left != out[last + i].left ||
            out[previous + i].right != out[last + i].right) {
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[previous + i].bottom = out[last + i].bottom;
    out.truncate(last);
}

// The banded combination of two canonical lists: sweeps down through every row where either
// list's bands start or end, and combines the columns of each stretch of rows.
RectList combine(const RectList& a, const RectList& b, Op op) {
    RectList out;
    std::size_t ai = 0;
    std::size_t bi = 0;
    std::size_t previousBand = 0;
    bool havePrevious = false;
    int y = INT_MIN;
    while (ai < a.size() || bi < b.size()) {
        int aTop = ai < a.size() ? a[ai].top : INT_MAX;
        int bTop = bi < b.size() ? b[bi].top : INT_MAX;
        y = std::max(y, std::min(aTop, bTop));
        bool aActive = aTop <= y;
        bool bActive = bTop <= y;
        int aNext = aActive ? a[ai].bottom : aTop;
        int bNext = bActive ? b[bi].bottom : bTop;
        int next = std::min(aNext, bNext);
        std::size_t aEnd = ai < a.size() ? bandEnd(a, ai) : ai;
        std::size_t bEnd = bi < b.size() ? bandEnd(b, bi) : bi;

        std::size_t bandStart = out.size();
        const RECT* aFirst = a.data() + ai;
        const RECT* bFirst = b.data() + bi;
        combineColumns(aFirst, aActive ? a.data() + aEnd : aFirst, bFirst,
                       bActive ? b.data() + bEnd : bFirst, op, y, next, out);
        if (out.size() > bandStart) {
            if (havePrevious) {
                std::size_t before = out.size();
                coalesce(out, previousBand, bandStart);
                if (out.size() == before) previousBand = bandStart;
            } else {
                previousBand = bandStart;
                havePrevious = true;
            }
        }

        y = next;
        if (aActive && a[ai].bottom == y) ai = aEnd;
        if (bActive && b[bi].bottom == y) bi = bEnd;
        // Past the end of one list, intersection keeps nothing more.
        if (op == Op::Intersect && (ai == a.size() || bi == b.size())) break;
        if (op == Op::Subtract && ai == a.size()) break;
    }
    return out;
}

bool boxesOverlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

Region::Region(const RECT& rect) {
    if (!isEmpty(rect)) rects_.push_back(rect);
}

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT box{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    return box;
}

std::span<const RECT> Region::rowAt(int y) const {
    auto first = std::upper_bound(rects_.begin(), rects_.end(), y,
                                  [](int row, const RECT& r) { return row < r.bottom; });
    if (first == rects_.end() || first->top > y) return {};
    auto last = first;
    while (last != rects_.end() && last->top == first->top) ++last;
    return std::span<const RECT>(&*first, static_cast<std::size_t>(last - first));
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rowAt(y)) {
        if (x < r.left) return false;
        if (x < r.right) return true;
    }
    return false;
}

bool Region::intersects(const RECT& rect) const {
    if (isEmpty(rect)) return false;
    for (const RECT& r : rects_) {
        if (r.top >= rect.bottom) break;
        if (boxesOverlap(r, rect)) return true;
    }
    return false;
}

int Region::kind() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::unite(const Region& other) {
    if (other.rects_.empty()) return;
    if (rects_.empty()) {
        rects_ = other.rects_;
        return;
    }
    rects_ = combine(rects_, other.rects_, Op::Union);
}

// A rectangle that the region already holds changes nothing: a window invalidated again and
// again before it is painted meets that every time, so it is found without a merge of bands.
void Region::unite(const RECT& rect) {
    if (isEmpty(rect) || holds(rect)) return;
    unite(Region(rect));
}

bool Region::holds(const RECT& rect) const {
    if (isEmpty(rect)) return true;
    auto band = std::upper_bound(rects_.begin(), rects_.end(), rect.top,
                                 [](int row, const RECT& r) { return row < r.bottom; });
    int y = rect.top;
    while (band != rects_.end() && band->top <= y) {
        auto next = band;
        bool covered = false;
        for (; next != rects_.end() && next->top == band->top; ++next) {
            if (next->left <= rect.left && rect.right <= next->right) covered = true;
        }
        if (!covered) return false;
        y = band->bottom;
        if (y >= rect.bottom) return true;
        band = next;
    }
    return false;
}

// Single rectangles, which most clipping is (a window's area, a text's box), are met without
// a merge of bands: a rectangle that covers a region leaves it as it is or empties it, and one
// rectangle cut by another is their overlap.
void Region::intersect(const Region& other) {
    if (rects_.empty()) return;
    if (other.rects_.size() == 1) {
        intersect(other.rects_.front());
        return;
    }
    if (other.rects_.empty() || !boxesOverlap(bounds(), other.bounds())) {
        rects_.clear();
        return;
    }
    if (rects_.size() == 1 && covers(rects_.front(), other.bounds())) {
        rects_ = other.rects_;
        return;
    }
    rects_ = combine(rects_, other.rects_, Op::Intersect);
}

void Region::intersect(const RECT& rect) {
    if (rects_.empty()) return;
    if (rects_.size() == 1) {
        RECT& only = rects_.front();
        RECT cut{std::max(only.left, rect.left), std::max(only.top, rect.top),
                 std::min(only.right, rect.right), std::min(only.bottom, rect.bottom)};
        if (isEmpty(cut)) {
            rects_.clear();
        } else {
            only = cut;
        }
        return;
    }
    RECT box = bounds();
    if (isEmpty(rect) || !boxesOverlap(box, rect)) {
        rects_.clear();
        return;
    }
    if (covers(rect, box)) return;
    rects_ = combine(rects_, Region(rect).rects_, Op::Intersect);
}

void Region::subtract(const Region& other) {
    if (rects_.empty() || other.rects_.empty() || !boxesOverlap(bounds(), other.bounds())) {
        return;
    }
    if (other.rects_.size() == 1 && covers(other.rects_.front(), bounds())) {
        rects_.clear();
        return;
    }
    rects_ = combine(rects_, other.rects_, Op::Subtract);
}

void Region::subtract(const RECT& rect) {
    if (rects_.empty() || isEmpty(rect)) return;
    RECT box = bounds();
    if (!boxesOverlap(box, rect)) return;
    if (covers(rect, box)) {
        rects_.clear();
        return;
    }
    rects_ = combine(rects_, Region(rect).rects_, Op::Subtract);
}

void Region::exclusiveOr(const Region& other) {
    if (other.rects_.empty()) return;
    if (rects_.empty()) {
        rects_ = other.rects_;
        return;
    }
    rects_ = combine(rects_, other.rects_, Op::Xor);
}

void Region::offset(int dx, int dy) {
    if (rects_.empty() || (dx == 0 && dy == 0)) return;
    RECT box = bounds();
    bool fits = box.left + dx >= std::numeric_limits<std::int16_t>::min() &&
                box.top + dy >= std::numeric_limits<std::int16_t>::min() &&
                box.right + dx <= std::numeric_limits<std::int16_t>::max() &&
                box.bottom + dy <= std::numeric_limits<std::int16_t>::max();
    if (fits) {
        for (RECT& r : rects_) {
            r.left = static_cast<std::int16_t>(r.left + dx);
            r.right = static_cast<std::int16_t>(r.right + dx);
            r.top = static_cast<std::int16_t>(r.top + dy);
            r.bottom = static_cast<std::int16_t>(r.bottom + dy);
        }
        return;
    }
    // Coordinates are 16-bit: what moves past the edge of the coordinate space is cut off,
    // and the cut list is rebuilt so that it stays canonical.
    RectList moved;
    moved.swap(rects_);
    for (const RECT& r : moved) {
        RECT m{clamp16(r.left + dx), clamp16(r.top + dy), clamp16(r.right + dx),
               clamp16(r.bottom + dy)};
        unite(m);
    }
}

bool Region::operator==(const Region& other) const {
    if (rects_.size() != other.rects_.size()) return false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const RECT& a = rects_[i];
        const RECT& b = other.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) {
            return false;
        }
    }
    return true;
}

}  // namespace gdi
