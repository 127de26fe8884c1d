// LineTo and PolyPolyline: lines drawn with the selected pen (see Stroke.h).
#include "gdi/DeviceContext.h"
#include "gdi/GdiObject.h"
#include "gdi/Raster.h"
#include "gdi/Stroke.h"

using namespace gdi;

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    if (const Pen* pen = dc->pen()) {
        Raster raster(*dc);
        if (raster.drawable()) {
            strokeSegment(raster, *pen, dc->targetX(dc->state.positionX),
                          dc->targetY(dc->state.positionY), dc->targetX(x), dc->targetY(y));
        }
    }
    dc->state.positionX = x;
    dc->state.positionY = y;
    return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || (polylines > 0 && (!points || !counts))) return FALSE;
    // Whether any polyline has fewer than two points, and whether any has other than two, in
    // a loop without a branch: the map draws hundreds of lines of two points at a time.
    bool tooFew = false;
    DWORD otherThanTwo = 0;
    for (DWORD i = 0; i < polylines; ++i) {
        tooFew |= counts[i] < 2;
        otherThanTwo |= counts[i] ^ 2;
    }
    if (tooFew) return FALSE;
    const Pen* pen = dc->pen();
    if (!pen) return TRUE;
    // One raster for every line: many short lines cost little more than their pixels.
    Raster raster(*dc);
    if (!raster.drawable()) return TRUE;
    Stroker(raster, *pen)
        .polylines(points, counts, polylines, otherThanTwo == 0, dc->targetX(0), dc->targetY(0));
    return TRUE;
}
