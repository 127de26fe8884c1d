// Lines drawn with a pen, in target coordinates.
//
// A one-pixel pen paints the Bresenham pixels from the start point up to, but not including,
// the end point. Dashed and dotted styles apply to one-pixel pens only (wider styled pens are
// solid, as they always were); in OPAQUE mode their gaps take the background colour.
//
// A wider pen paints every pixel whose centre lies within half the pen's width of the segment:
// round ends, and the end points included. A pixel centre exactly on the edge of that shape
// counts on its top and left sides only, as for any filled shape, so a pen of even width leans
// up and left: a 2-pixel pen along row y covers rows y - 1 and y, and along column x the
// columns x - 1 and x. A 2-pixel bevel drawn along the top and left edges of a client
// rectangle therefore shows one pixel of it inside the rectangle.
#pragma once

#include "gdi/GdiObject.h"
#include "gdi/Raster.h"

namespace gdi {

// Filled shapes sample each pixel this far right of and below its centre, which puts the
// centres that lie exactly on a shape's edge inside on its top and left sides only.
constexpr double kSampleBias = 1.0 / 256;

void strokeSegment(Raster& raster, const Pen& pen, int x0, int y0, int x1, int y1);

// A pen made ready to draw many segments on one raster: its pixels are looked up once.
class Stroker {
public:
    Stroker(Raster& raster, const Pen& pen);
    void segment(int x0, int y0, int x1, int y1);
    // segment() along each of `polylines` polylines of counts[i] points (two or more), every
    // point moved by (dx, dy) into target coordinates; `lines` when every count is 2.
    void polylines(const POINT* points, const DWORD* counts, DWORD polylines, bool lines, int dx,
                   int dy);

private:
    Raster& raster_;
    const Pen& pen_;
    std::uint32_t pixel_ = 0;
    std::uint32_t gap_ = 0;
    bool opaque_ = false;
    bool rowsAtOnce_ = false;  // a solid one-pixel pen on a picture in memory

    // Writes lines of two points each as rows straight into a picture whose pixels are all
    // made and whose clip is the one rectangle `clip`, up to the first that is not a row inside
    // it; answers how many it painted.
    DWORD linesWithin(const RECT& clip, const POINT* points, DWORD lines, int dx, int dy);
    // Writes the polylines as rows straight into the picture when every segment is horizontal
    // and all of them lie inside the clip; false, with nothing painted, otherwise.
    bool rowsInside(const POINT* points, const DWORD* counts, DWORD polylines, bool lines, int dx,
                    int dy);
};

// The rows and columns a pen of `width` covers across a line at `at` along one axis, by the
// rule above: [first, last].
void penBand(int at, int width, int& first, int& last);

}  // namespace gdi
