// The system's icons, drawn in the sixteen colours: message-box symbols and the program icon.
//
// Shapes are sampled at pixel centres with no blending, so edges stay crisp as on a 16-colour
// screen; each symbol sits on a dark grey drop shadow and has a black outline.
#include <cmath>
#include <functional>

#include "gdi/GdiInternal.h"
#include "resources/Icons.h"
#include "win/user.h"

namespace gdi {

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kShadow = 0x808080;

using Shape = std::function<bool(double x, double y)>;

class Canvas {
public:
    Canvas() : surface_(std::make_unique<Surface>(kSize, kSize, kTransparentPixel)) {}

    bool inside(const Shape& shape, int x, int y) const { return shape(x + 0.5, y + 0.5); }

    // The shape filled, with a one-pixel outline of the pixels that border its outside.
    void fill(const Shape& shape, std::uint32_t colour, std::uint32_t outline) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!inside(shape, x, y)) continue;
                bool edge = !inside(shape, x - 1, y) || !inside(shape, x + 1, y) ||
                            !inside(shape, x, y - 1) || !inside(shape, x, y + 1);
                put(x, y, edge ? outline : colour);
            }
        }
    }

    void shadow(const Shape& shape, int dx, int dy) {
        fill([&](double x, double y) { return shape(x - dx, y - dy); }, kShadow, kShadow);
    }

    void paint(const Shape& shape, std::uint32_t colour) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (inside(shape, x, y)) put(x, y, colour);
    }

    // A small picture: one character a pixel, '#' in `colour`, anything else left alone.
    void stamp(int left, int top, std::initializer_list<const char*> rows, std::uint32_t colour) {
        int y = top;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                if (row[x] == '#') put(left + x, y, colour);
            ++y;
        }
    }

    void rect(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, colour);
    }

    std::unique_ptr<Surface> take() { return std::move(surface_); }

private:
    void put(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) surface_->row(y)[x] = colour;
    }
    std::unique_ptr<Surface> surface_;
};

Shape circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

// A filled triangle, by the sign of each edge's cross product.
Shape triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        auto side = [&](double px, double py, double qx, double qy) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
}

// A thick segment with round ends.
Shape stroke(double ax, double ay, double bx, double by, double width) {
    return [=](double x, double y) {
        double dx = bx - ax, dy = by - ay;
        double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        t = std::fmax(0.0, std::fmin(1.0, t));
        double px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= width * width / 4;
    };
}

Shape either(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

std::unique_ptr<Surface> stopIcon() {
    Canvas c;
    Shape disc = circle(15, 15, 14);
    c.shadow(disc, 2, 2);
    c.fill(disc, kRed, kBlack);
    Shape cross = either(stroke(9.5, 9.5, 20.5, 20.5, 4), stroke(20.5, 9.5, 9.5, 20.5, 4));
    c.paint(cross, kWhite);
    return c.take();
}

std::unique_ptr<Surface> exclamationIcon() {
    Canvas c;
    Shape sign = triangle(15.5, 1, 30.5, 28.5, 0.5, 28.5);
    c.shadow(sign, 1, 2);
    c.fill(sign, kYellow, kBlack);
    c.stamp(13, 9,
            {"####", "####", "####", "####", "####", " ## ", " ## ", " ## ", " ## ", " ## ", "    ",
             "    ", " ## ", "####", " ## "},
            kBlack);
    return c.take();
}

std::unique_ptr<Surface> questionIcon() {
    Canvas c;
    Shape balloon = either(ellipse(16, 13, 14.5, 11.5), triangle(6, 20, 13, 23, 3, 30.5));
    c.shadow(balloon, 2, 2);
    c.fill(balloon, kWhite, kBlack);
    c.stamp(11, 4,
            {"  ######  ", " ######## ", "###    ###", "###    ###", "       ###", "      ### ",
             "     ###  ", "    ###   ", "    ###   ", "    ###   ", "          ", "    ###   ",
             "    ###   ", "    ###   "},
            kBlue);
    return c.take();
}

std::unique_ptr<Surface> informationIcon() {
    Canvas c;
    Shape disc = circle(15, 15, 14);
    c.shadow(disc, 2, 2);
    c.fill(disc, kWhite, kBlack);
    c.paint(circle(15.5, 8, 2.4), kBlue);
    c.rect(12, 12, 18, 14, kBlue);
    c.rect(14, 14, 18, 22, kBlue);
    c.rect(12, 22, 20, 24, kBlue);
    return c.take();
}

// A window: white, a black frame, a navy caption with its system-menu box.
std::unique_ptr<Surface> applicationIcon() {
    Canvas c;
    c.rect(4, 6, 30, 29, kShadow);
    c.rect(2, 4, 28, 27, kBlack);
    c.rect(3, 5, 27, 26, kWhite);
    c.rect(3, 5, 27, 9, kNavy);
    c.rect(4, 6, 7, 8, kWhite);
    c.rect(3, 9, 27, 10, kBlack);
    return c.take();
}

}  // namespace

std::unique_ptr<Surface> drawSystemIcon(unsigned id) {
    auto is = [&](LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) == id; };
    if (is(IDI_HAND)) return stopIcon();
    if (is(IDI_EXCLAMATION)) return exclamationIcon();
    if (is(IDI_QUESTION)) return questionIcon();
    if (is(IDI_ASTERISK)) return informationIcon();
    if (is(IDI_APPLICATION)) return applicationIcon();
    return nullptr;
}

}  // namespace gdi
