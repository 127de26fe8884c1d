// The device-context calls of win/gdi.h: making and deleting DCs, selecting objects, saving
// state, colours, modes and the logical coordinate mapping.
#include "gdi/DeviceContext.h"
#include "gdi/GdiObject.h"

namespace gdi {

namespace {

DWORD packPoint(int x, int y) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

int selectClip(DeviceContext& dc, const Region* region) {
    if (region) {
        dc.setClip(*region);
    } else {
        dc.setClip(std::nullopt);
    }
    return dc.clip().kind();
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0 && !findDc(hdc)) return 0;
    return addDc(std::make_unique<DeviceContext>());
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    // A window DC goes back with ReleaseDC or EndPaint.
    if (!dc || dc->isWindow()) return FALSE;
    destroyDc(hdc);
    return TRUE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = findDc(hdc);
    return dc && dc->restore(saved) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    DeviceContext* dc = findDc(hdc);
    GdiObject* object = findObject(handle);
    if (!dc || !object) return 0;
    HGDIOBJ DcState::*slot = nullptr;
    switch (object->kind()) {
        case ObjectKind::Pen: slot = &DcState::pen; break;
        case ObjectKind::Brush: slot = &DcState::brush; break;
        case ObjectKind::Font: slot = &DcState::font; break;
        case ObjectKind::Bitmap: {
            // Only a memory DC holds a bitmap, and a bitmap is in one DC at a time.
            const Bitmap& bitmap = std::get<Bitmap>(object->value);
            if (dc->isWindow()) return 0;
            if (!object->stock && bitmap.selectedInto != 0 && bitmap.selectedInto != hdc) return 0;
            slot = &DcState::bitmap;
            break;
        }
        case ObjectKind::Region:
            return static_cast<HGDIOBJ>(
                selectClip(*dc, &std::get<RegionObject>(object->value).region));
    }
    HGDIOBJ previous = dc->state.*slot;
    dc->select(slot, handle);
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.textColour;
    dc->state.textColour = colour & 0x00FFFFFF;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.bkColour;
    dc->state.bkColour = colour & 0x00FFFFFF;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->state.bkColour : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->state.bkMode : 0;
}

// Only MM_TEXT exists: one logical unit is one pixel, y grows downwards.
int SetMapMode(HDC hdc, int mode) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || mode != MM_TEXT) return 0;
    int old = dc->state.mapMode;
    dc->state.mapMode = mode;
    return old;
}

int GetMapMode(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->state.mapMode : 0;
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !points || count < 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        points[i] = POINT{clampCoordinate(dc->deviceX(points[i].x)),
                          clampCoordinate(dc->deviceY(points[i].y))};
    }
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !points || count < 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        points[i] = POINT{clampCoordinate(dc->logicalX(points[i].x)),
                          clampCoordinate(dc->logicalY(points[i].y))};
    }
    return TRUE;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    DWORD old = packPoint(dc->state.viewportX, dc->state.viewportY);
    dc->state.viewportX = x;
    dc->state.viewportY = y;
    return old;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    DWORD old = packPoint(dc->state.windowX, dc->state.windowY);
    dc->state.windowX = x;
    dc->state.windowY = y;
    return old;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    DWORD old = packPoint(dc->state.positionX, dc->state.positionY);
    dc->state.positionX = x;
    dc->state.positionY = y;
    return old;
}

DWORD GetCurrentPosition(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? packPoint(dc->state.positionX, dc->state.positionY) : 0;
}

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return ERROR;
    if (region == 0) return selectClip(*dc, nullptr);
    const Region* r = findRegion(region);
    return r ? selectClip(*dc, r) : ERROR;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return ERROR;
    RECT rect =
        makeRect(dc->deviceX(left), dc->deviceY(top), dc->deviceX(right), dc->deviceY(bottom));
    Region clip = dc->state.clip ? *dc->state.clip : Region(rect);
    clip.intersect(rect);
    dc->setClip(std::move(clip));
    return dc->clip().kind();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return ERROR;
    RECT rect =
        makeRect(dc->deviceX(left), dc->deviceY(top), dc->deviceX(right), dc->deviceY(bottom));
    Region clip = dc->state.clip ? *dc->state.clip : Region(makeRect(-32768, -32768, 32767, 32767));
    clip.subtract(rect);
    dc->setClip(std::move(clip));
    return dc->clip().kind();
}

int GetClipBox(HDC hdc, RECT* rect) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !rect) return ERROR;
    const Region& clip = dc->clip();
    if (clip.empty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    RECT box = clip.bounds();
    int dx = dc->originX(), dy = dc->originY();
    *rect = makeRect(dc->logicalX(box.left - dx), dc->logicalY(box.top - dy),
                     dc->logicalX(box.right - dx), dc->logicalY(box.bottom - dy));
    return clip.kind();
}
