// The rule by which a window's parent places it: at a fixed rectangle, docked to the bottom
// edge with a fixed height and the full width left, centred at its own size, or filling what
// the docked windows leave. Windows without a rule are placed by their own code.
//
// The parent applies the rules of all its children, in creation order, whenever its client size
// changes and whenever a child's rule is set: first the fixed, docked and centred windows (each
// docked window takes its strip off the bottom of the area still free, and no more than is
// left), then the filling windows, which get the area left. Coordinates and heights beyond the
// 16-bit range are taken as its edge.
#pragma once

#include <cstdint>

#include "win/windows.h"

namespace kit {

struct Layout {
    enum class Kind { None, Fixed, DockBottom, Centred, Fill };

    Kind kind = Kind::None;
    RECT rect{};              // Fixed: the rectangle in the parent's client coordinates
    std::int16_t height = 0;  // DockBottom: the strip's height

    static Layout none() { return Layout{}; }
    static Layout fixed(int x, int y, int width, int height);
    static Layout dockBottom(int height);
    static Layout centred() { return Layout{Kind::Centred, {}, 0}; }
    static Layout fill() { return Layout{Kind::Fill, {}, 0}; }
};

}  // namespace kit
