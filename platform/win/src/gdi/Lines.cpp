// LineTo: the current position's line, drawn with the selected pen (see Stroke.h).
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
