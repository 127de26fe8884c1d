#include "gdi/Stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <span>

namespace gdi {

namespace {

constexpr double kBias = kSampleBias;

// On/off run lengths of the styled one-pixel pens.
constexpr std::array<int, 2> kDash{18, 6};
constexpr std::array<int, 2> kDot{3, 3};
// Even entries are drawn and odd ones are gaps. The count must stay even, so that wrapping to
// entry 0 changes from gap to drawn.
constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

std::span<const int> patternOf(int style) {
    switch (style) {
        case PS_DASH: return kDash;
        case PS_DOT: return kDot;
        case PS_DASHDOT: return kDashDot;
        case PS_DASHDOTDOT: return kDashDotDot;
        default: return {};
    }
}

void thinLine(Raster& raster, int x0, int y0, int x1, int y1, std::uint32_t pixel,
              std::span<const int> pattern, const std::uint32_t* gapPixel) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int steps = std::max(dx, dy);
    if (pattern.empty() && (dx == 0 || dy == 0)) {
        // Straight lines are runs: one fill instead of a pixel at a time.
        int left = std::min(x0, x0 + sx * (dx == 0 ? 0 : steps - 1));
        int top = std::min(y0, y0 + sy * (dy == 0 ? 0 : steps - 1));
        int w = dx == 0 ? 1 : steps, h = dy == 0 ? 1 : steps;
        if (steps == 0) return;
        // A window is painted over and over, and a fill that waits may never be made; a
        // picture in memory keeps what is drawn on it, so its rows are written at once.
        if (h == 1 && !raster.dc().isWindow()) {
            raster.span(top, left, left + w, pixel);
        } else {
            raster.fill(makeRect(left, top, left + w, top + h), pixel);
        }
        return;
    }
    bool xMajor = dx >= dy;
    int error = xMajor ? 2 * dy - dx : 2 * dx - dy;
    std::size_t run = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    int x = x0, y = y0;
    for (int i = 0; i < steps; ++i) {
        bool on = run % 2 == 0;
        if (on) {
            raster.plot(x, y, pixel);
        } else if (gapPixel) {
            raster.plot(x, y, *gapPixel);
        }
        if (!pattern.empty() && --left == 0) {
            run = (run + 1) % pattern.size();
            left = pattern[run];
        }
        if (xMajor) {
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        } else {
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

struct Interval {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double a, double b) {
        low = std::min(low, a);
        high = std::max(high, b);
    }
    bool empty() const { return low > high; }
};

// The union of the discs at both ends and the body between them, a row at a time: each row
// of this convex shape is one run.
void wideLine(Raster& raster, int ax, int ay, int bx, int by, int width, std::uint32_t pixel) {
    double r = width / 2.0;
    double length = std::hypot(double(bx - ax), double(by - ay));
    // Avoids dividing by zero below.
    if (length == 0) return;
    double nx = -(by - ay) / length * r, ny = (bx - ax) / length * r;
    std::array<std::array<double, 2>, 4> body{
        {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}}};
    int top = static_cast<int>(std::floor(std::min(ay, by) - r));
    int bottom = static_cast<int>(std::ceil(std::max(ay, by) + r));
    for (int py = top; py <= bottom; ++py) {
        double y = py + kBias;
        Interval run;
        for (auto [cx, cy] : {std::array<double, 2>{double(ax), double(ay)},
                              std::array<double, 2>{double(bx), double(by)}}) {
            double d = y - cy;
            if (std::abs(d) <= r) {
                double half = std::sqrt(r * r - d * d);
                run.add(cx - half, cx + half);
            }
        }
        for (std::size_t i = 0; i < body.size(); ++i) {
            const auto& p = body[i];
            const auto& q = body[(i + 1) % body.size()];
            // Level edges are skipped because they would divide by zero; their ends are found
            // through the adjoining edges. Both limits are inclusive, as meeting a corner twice
            // only repeats a value in the interval.
            if (p[1] == q[1] || y < std::min(p[1], q[1]) || y > std::max(p[1], q[1])) continue;
            double x = p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]);
            run.add(x, x);
        }
        if (run.empty()) continue;
        // Rounds inwards to covered pixel centres. If there are none, x1 + 1 equals x0 and the
        // span has no length.
        int x0 = static_cast<int>(std::ceil(run.low - kBias));
        int x1 = static_cast<int>(std::floor(run.high - kBias));
        raster.span(py, x0, x1 + 1, pixel);
    }
}

}  // namespace

void penBand(int at, int width, int& first, int& last) {
    if (width <= 1) {  // what the arithmetic below gives for one pixel, without it
        first = last = at;
        return;
    }
    // For width 2 at 2 the edges are 1 and 3; the bias drops the far one, giving 1 to 2 rather
    // than three pixels.
    double r = width / 2.0;
    first = static_cast<int>(std::ceil(at - r - kBias));
    last = static_cast<int>(std::floor(at + r - kBias));
}

Stroker::Stroker(Raster& raster, const Pen& pen) : raster_(raster), pen_(pen) {
    if (pen.style == PS_NULL) return;
    const DcState& state = raster.dc().state;
    pixel_ = raster.pixelOf(pen.colour);
    gap_ = raster.pixelOf(state.bkColour);
    opaque_ = state.bkMode == OPAQUE;
    rowsAtOnce_ = pen.style != PS_NULL && pen.width <= 1 && patternOf(pen.style).empty() &&
                  !raster.dc().isWindow();
}

void Stroker::segment(int x0, int y0, int x1, int y1) {
    if (rowsAtOnce_ && y0 == y1) {  // what thinLine paints, without its set-up
        if (x0 <= x1) {
            raster_.span(y0, x0, x1, pixel_);
        } else {
            raster_.span(y0, x1 + 1, x0 + 1, pixel_);
        }
        return;
    }
    if (pen_.style == PS_NULL) return;
    if (pen_.width > 1) {
        wideLine(raster_, x0, y0, x1, y1, pen_.width, pixel_);
        return;
    }
    thinLine(raster_, x0, y0, x1, y1, pixel_, patternOf(pen_.style), opaque_ ? &gap_ : nullptr);
}

namespace {

// Calls visit(ends) with the two ends of every segment of the polylines; `lines` of two points,
// as most are, in one plain loop.
template <typename F>
void eachSegment(const POINT* points, const DWORD* counts, DWORD polylines, bool lines, F&& visit) {
    if (lines) {
        for (DWORD i = 0; i < polylines; ++i) visit(points + 2 * i);
        return;
    }
    for (DWORD i = 0; i < polylines; ++i) {
        for (DWORD k = 1; k < counts[i]; ++k, ++points) visit(points);
        ++points;
    }
}

// Eight pixels of one colour, made once for many rows.
struct EightPixels {
    explicit EightPixels(std::uint32_t pixel) {
        std::fill(std::begin(pixels), std::end(pixels), pixel);
    }
    std::uint32_t pixels[8];
};

// Pixels [0, n) of a row: stores of eight pixels, or of four for a short row, the last one
// overlapping those before it, with no pixel at a time at the end.
inline void fillRow(std::uint32_t* row, int n, const EightPixels& eight) {
    const std::uint32_t* p = eight.pixels;
    if (n >= 8) {
        for (int x = 0; x + 8 < n; x += 8) std::memcpy(row + x, p, 8 * sizeof *p);
        std::memcpy(row + n - 8, p, 8 * sizeof *p);
    } else if (n >= 4) {
        std::memcpy(row, p, 4 * sizeof *p);
        std::memcpy(row + n - 4, p, 4 * sizeof *p);
    } else {
        for (int x = 0; x < n; ++x) row[x] = p[0];
    }
}

}  // namespace

void Stroker::polylines(const POINT* points, const DWORD* counts, DWORD polylines, bool lines,
                        int dx, int dy) {
    DWORD done = 0;
    if (rowsAtOnce_) {
        std::span<const RECT> clip = raster_.clip().rects();
        if (lines && clip.size() == 1 && raster_.surface()->settled()) {
            done = linesWithin(clip[0], points, polylines, dx, dy);
        } else if (rowsInside(points, counts, polylines, lines, dx, dy)) {
            return;
        }
    }
    if (done == polylines) return;
    for (DWORD i = 0; i < done; ++i) points += counts[i];
    for (DWORD i = done; i < polylines; ++i) {
        for (DWORD k = 1; k < counts[i]; ++k, ++points) {
            segment(points[0].x + dx, points[0].y + dy, points[1].x + dx, points[1].y + dy);
        }
        ++points;
    }
}

// Each line is checked against the clip's one rectangle as it is written: a line that is not a
// row, or a row that leaves the rectangle, stops the writing there.
DWORD Stroker::linesWithin(const RECT& clip, const POINT* points, DWORD lines, int dx, int dy) {
    Surface& surface = *raster_.surface();
    const EightPixels eight(pixel_);
    // Where the lines' own (0, 0) lies among the picture's pixels, and the step between rows.
    std::uint32_t* const pixels = surface.storedRow(0);
    const std::ptrdiff_t stride = surface.width;
    const std::ptrdiff_t origin = dy * stride + dx;
    int left = clip.left - dx, right = clip.right - dx;
    int top = clip.top - dy, bottom = clip.bottom - dy;
    constexpr int kNone = std::numeric_limits<int>::max();
    int x0 = kNone, x1 = -kNone, y0 = kNone, y1 = -kNone;
    DWORD i = 0;
    for (; i < lines; ++i, points += 2) {
        int a = points[0].x, b = points[1].x, y = points[0].y;
        if (y != points[1].y) break;
        if (a == b) continue;
        int from = std::min(a, b + 1), to = std::max(b, a + 1);
        if (y < top || y >= bottom || from < left || to > right) break;
        fillRow(pixels + (origin + y * stride + from), to - from, eight);
        x0 = std::min(x0, from), x1 = std::max(x1, to);
        y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
    if (x0 < x1) raster_.touch(x0 + dx, y0 + dy, x1 + dx, y1 + dy);
    return i;
}

// A horizontal segment from x0 to x1 paints [x0, x1) when it runs rightwards and (x1, x0]
// when it runs leftwards, as segment() does: [min(x0, x1 + 1), max(x1, x0 + 1)), and nothing
// when x0 = x1. The rows' box is found first, without a branch a segment; once it is known to
// lie in the clip, with what waits under it made, no row needs a look of its own.
bool Stroker::rowsInside(const POINT* points, const DWORD* counts, DWORD polylines, bool lines,
                         int dx, int dy) {
    constexpr int kNone = std::numeric_limits<int>::max();
    int left = kNone, right = -kNone, top = kNone, bottom = -kNone;
    bool rows = true;
    eachSegment(points, counts, polylines, lines, [&](const POINT* ends) {
        int x0 = ends[0].x, x1 = ends[1].x, y = ends[0].y;
        rows &= y == ends[1].y;
        bool some = x0 != x1;
        left = std::min(left, some ? std::min(x0, x1 + 1) : kNone);
        right = std::max(right, some ? std::max(x1, x0 + 1) : -kNone);
        top = std::min(top, some ? y : kNone);
        bottom = std::max(bottom, some ? y + 1 : -kNone);
    });
    if (!rows) return false;
    if (left >= right) return true;  // nothing to paint
    RECT box = makeRect(left + dx, top + dy, right + dx, bottom + dy);
    if (!raster_.claim(box)) return false;
    Surface& surface = *raster_.surface();
    const EightPixels eight(pixel_);
    eachSegment(points, counts, polylines, lines, [&](const POINT* ends) {
        int x0 = ends[0].x, x1 = ends[1].x;
        int from = std::min(x0, x1 + 1), to = std::max(x1, x0 + 1);
        if (x0 != x1) fillRow(surface.storedRow(ends[0].y + dy) + dx + from, to - from, eight);
    });
    return true;
}

void strokeSegment(Raster& raster, const Pen& pen, int x0, int y0, int x1, int y1) {
    Stroker(raster, pen).segment(x0, y0, x1, y1);
}

}  // namespace gdi
