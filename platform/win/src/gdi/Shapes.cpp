// Filled and outlined shapes: Rectangle, Ellipse, Polygon, and the rectangle fills.
//
// Rectangle and Ellipse take a bounding box whose right and bottom edges are outside the
// figure. The pen's outline runs through the pixel centres of the box's outermost pixels
// (left .. right - 1, top .. bottom - 1); the brush fills what lies inside that outline. With
// the null pen the fill alone is one pixel narrower and shorter, as the classic system drew
// it. A wide pen straddles the outline as Stroke.h describes, except PS_INSIDEFRAME, which
// keeps it inside the box. Corners of a rectangle's wide outline are square.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/GdiInternal.h"
#include "gdi/Raster.h"
#include "gdi/Stroke.h"

namespace gdi {

namespace {

struct Box {
    int left, top, right, bottom;  // target coordinates, right and bottom exclusive
    bool empty() const { return left >= right || top >= bottom; }
};

Box targetBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
    return Box{dc.targetX(std::min(left, right)), dc.targetY(std::min(top, bottom)),
               dc.targetX(std::max(left, right)), dc.targetY(std::max(top, bottom))};
}

Box targetBox(const DeviceContext& dc, const RECT& r) {
    return Box{dc.targetX(r.left), dc.targetY(r.top), dc.targetX(r.right), dc.targetY(r.bottom)};
}

RECT toRect(const Box& b) { return makeRect(b.left, b.top, b.right, b.bottom); }

void fillBox(Raster& raster, const Box& box, std::uint32_t pixel) {
    if (!box.empty()) raster.fill(toRect(box), pixel);
}

bool isStyled(const Pen& pen) {
    return pen.width <= 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
}

// The pen's bands along the box's four sides: [first, last] columns of the left and right
// sides, rows of the top and bottom.
struct Outline {
    int leftFirst, leftLast, rightFirst, rightLast;
    int topFirst, topLast, bottomFirst, bottomLast;
};

Outline outlineOf(const Box& box, const Pen& pen) {
    Outline o{};
    int w = std::max(pen.width, 1);
    if (pen.style == PS_INSIDEFRAME) {
        o = Outline{box.left, box.left + w - 1, box.right - w,  box.right - 1,
                    box.top,  box.top + w - 1,  box.bottom - w, box.bottom - 1};
        return o;
    }
    penBand(box.left, w, o.leftFirst, o.leftLast);
    penBand(box.right - 1, w, o.rightFirst, o.rightLast);
    penBand(box.top, w, o.topFirst, o.topLast);
    penBand(box.bottom - 1, w, o.bottomFirst, o.bottomLast);
    return o;
}

void drawRectangle(DeviceContext& dc, const Box& box) {
    Raster raster(dc);
    if (!raster.drawable() || box.empty()) return;
    const Pen* pen = dc.pen();
    const Brush* brush = dc.brush();
    bool hasPen = pen && pen->style != PS_NULL;
    bool hasBrush = brush && !brush->hollow;
    if (!hasPen) {
        if (!hasBrush) return;
        Box inner{box.left, box.top, box.right - 1, box.bottom - 1};
        raster.covers(toRect(inner));
        fillBox(raster, inner, raster.pixelOf(brush->colour));
        return;
    }
    Outline o = outlineOf(box, *pen);
    if (hasBrush) {
        raster.covers(toRect(Box{o.leftFirst, o.topFirst, o.rightLast + 1, o.bottomLast + 1}));
        fillBox(raster, Box{o.leftLast + 1, o.topLast + 1, o.rightFirst, o.bottomFirst},
                raster.pixelOf(brush->colour));
    }
    if (isStyled(*pen)) {
        int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
        strokeSegment(raster, *pen, l, t, r, t);
        strokeSegment(raster, *pen, r, t, r, b);
        strokeSegment(raster, *pen, r, b, l, b);
        strokeSegment(raster, *pen, l, b, l, t);
        return;
    }
    std::uint32_t ink = raster.pixelOf(pen->colour);
    int outerLeft = o.leftFirst, outerRight = o.rightLast + 1;
    fillBox(raster, Box{outerLeft, o.topFirst, outerRight, o.topLast + 1}, ink);
    fillBox(raster, Box{outerLeft, o.bottomFirst, outerRight, o.bottomLast + 1}, ink);
    fillBox(raster, Box{o.leftFirst, o.topFirst, o.leftLast + 1, o.bottomLast + 1}, ink);
    fillBox(raster, Box{o.rightFirst, o.topFirst, o.rightLast + 1, o.bottomLast + 1}, ink);
}

// An ellipse fills the pixels whose centres lie within the ellipse that touches the outer
// edges of the box's outermost pixels; its outline is the pixels of that set with a neighbour
// outside it, widened inwards to the pen's width.
void drawEllipse(DeviceContext& dc, const Box& box) {
    Raster raster(dc);
    if (!raster.drawable() || box.empty()) return;
    const Pen* pen = dc.pen();
    const Brush* brush = dc.brush();
    int w = pen && pen->style != PS_NULL ? std::max(pen->width, 1) : 0;
    bool hasBrush = brush && !brush->hollow;
    if (w == 0 && !hasBrush) return;
    double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    auto inside = [&](int x, int y, double shrink) {
        double ra = a - shrink, rb = b - shrink;
        if (ra <= 0 || rb <= 0) return false;
        double u = (x - cx) / ra, v = (y - cy) / rb;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    std::uint32_t ink = w ? raster.pixelOf(pen->colour) : 0;
    std::uint32_t paint = hasBrush ? raster.pixelOf(brush->colour) : 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (!inside(x, y, 0)) continue;
            bool edge = !inside(x - 1, y, 0) || !inside(x + 1, y, 0) || !inside(x, y - 1, 0) ||
                        !inside(x, y + 1, 0);
            bool onPen = w > 0 && (edge || (w > 1 && !inside(x, y, w)));
            if (onPen) {
                raster.plot(x, y, ink);
            } else if (hasBrush) {
                raster.plot(x, y, paint);
            }
        }
    }
}

// Even-odd fill of the polygon through the given pixel centres, then its closed outline.
void drawPolygon(DeviceContext& dc, const std::vector<std::pair<int, int>>& points) {
    Raster raster(dc);
    if (!raster.drawable()) return;
    const Pen* pen = dc.pen();
    const Brush* brush = dc.brush();
    if (brush && !brush->hollow) {
        std::uint32_t paint = raster.pixelOf(brush->colour);
        int top = points[0].second, bottom = points[0].second;
        for (auto [x, y] : points) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        std::vector<double> crossings;
        for (int py = top; py < bottom; ++py) {
            double y = py + kSampleBias;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                auto [x0, y0] = points[i];
                auto [x1, y1] = points[(i + 1) % points.size()];
                if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1)) continue;
                crossings.push_back(x0 + (y - y0) * (x1 - x0) / double(y1 - y0));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                int x0 = static_cast<int>(std::ceil(crossings[i] - kSampleBias));
                int x1 = static_cast<int>(std::floor(crossings[i + 1] - kSampleBias));
                raster.span(py, x0, x1 + 1, paint);
            }
        }
    }
    if (pen && pen->style != PS_NULL) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto [x0, y0] = points[i];
            auto [x1, y1] = points[(i + 1) % points.size()];
            strokeSegment(raster, *pen, x0, y0, x1, y1);
        }
    }
}

void fillRectWith(DeviceContext& dc, const RECT& rect, COLORREF colour) {
    Raster raster(dc);
    Box box = targetBox(dc, rect);
    if (!raster.drawable() || box.empty()) return;
    raster.covers(toRect(box));
    fillBox(raster, box, raster.pixelOf(colour));
}

}  // namespace

void fillWithBrush(Surface* target, const Region& visible, const RECT& rect, HBRUSH brush) {
    COLORREF colour;
    if (!target || !brushColour(brush, colour)) return;
    DeviceContext dc(0, target, POINT{0, 0}, visible);
    fillRectWith(dc, rect, colour);
}

}  // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    drawRectangle(*dc, targetBox(*dc, left, top, right, bottom));
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    drawEllipse(*dc, targetBox(*dc, left, top, right, bottom));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<std::pair<int, int>> at;
    at.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        at.emplace_back(dc->targetX(points[i].x), dc->targetY(points[i].y));
    }
    drawPolygon(*dc, at);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = findDc(hdc);
    COLORREF colour;
    if (!dc || !rect) return FALSE;
    if (!brushColour(brush, colour)) return brush == stockObject(NULL_BRUSH) ? TRUE : FALSE;
    fillRectWith(*dc, *rect, colour);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = findDc(hdc);
    COLORREF colour;
    if (!dc || !rect) return FALSE;
    if (!brushColour(brush, colour)) return brush == stockObject(NULL_BRUSH) ? TRUE : FALSE;
    Raster raster(*dc);
    Box b = targetBox(*dc, *rect);
    if (!raster.drawable() || b.empty()) return TRUE;
    std::uint32_t pixel = raster.pixelOf(colour);
    fillBox(raster, Box{b.left, b.top, b.right, b.top + 1}, pixel);
    fillBox(raster, Box{b.left, b.bottom - 1, b.right, b.bottom}, pixel);
    fillBox(raster, Box{b.left, b.top, b.left + 1, b.bottom}, pixel);
    fillBox(raster, Box{b.right - 1, b.top, b.right, b.bottom}, pixel);
    return TRUE;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !rect) return;
    Raster raster(*dc);
    Box b = targetBox(*dc, *rect);
    if (raster.drawable() && !b.empty()) raster.invert(toRect(b));
}

// A dotted outline of every other pixel, counted from the DC's device origin, inverted: drawn
// twice it is gone again.
void DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !rect) return;
    Raster raster(*dc);
    Box b = targetBox(*dc, *rect);
    if (!raster.drawable() || b.empty()) return;
    auto dot = [&](int x, int y) {
        if (((x - dc->originX() + y - dc->originY()) & 1) == 0) raster.invertPixel(x, y);
    };
    for (int x = b.left; x < b.right; ++x) {
        dot(x, b.top);
        if (b.bottom - 1 > b.top) dot(x, b.bottom - 1);
    }
    for (int y = b.top + 1; y < b.bottom - 1; ++y) {
        dot(b.left, y);
        if (b.right - 1 > b.left) dot(b.right - 1, y);
    }
}
