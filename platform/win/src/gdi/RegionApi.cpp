// The region calls of win/gdi.h.
#include <algorithm>

#include "gdi/DeviceContext.h"
#include "gdi/GdiInternal.h"
#include "gdi/GdiObject.h"

namespace gdi {

namespace {

// Region rectangles are given corner to corner; either order of the corners is the same box.
RECT ordered(int left, int top, int right, int bottom) {
    return makeRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom));
}

}  // namespace

const Region* regionOf(HRGN region) { return findRegion(region); }

}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    GdiObject object;
    object.value = RegionObject{Region(ordered(left, top, right, bottom))};
    return addObject(std::move(object));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    Region* target = findRegion(dst);
    const Region* first = findRegion(a);
    if (!target || !first) return ERROR;
    if (mode == RGN_COPY) {
        *target = *first;
        return target->kind();
    }
    const Region* second = findRegion(b);
    if (!second) return ERROR;
    Region result = *first;
    switch (mode) {
        case RGN_AND: result.intersect(*second); break;
        case RGN_OR: result.unite(*second); break;
        case RGN_XOR: result.exclusiveOr(*second); break;
        case RGN_DIFF: result.subtract(*second); break;
        default: return ERROR;
    }
    *target = std::move(result);
    return target->kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    const Region* r = findRegion(region);
    return r && r->contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* rect) {
    const Region* r = findRegion(region);
    if (!r || !rect) return ERROR;
    *rect = r->bounds();
    return r->kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    Region* r = findRegion(region);
    if (!r) return ERROR;
    r->offset(dx, dy);
    return r->kind();
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    if (Region* r = findRegion(region)) *r = Region(ordered(left, top, right, bottom));
}
