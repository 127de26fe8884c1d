// A brush for filling: a solid colour of its own, or one of the system's stock brushes
// (LTGRAY_BRUSH and the like), which is never deleted.
#pragma once

#include "kit/GdiObject.h"

namespace kit {

class Brush : public GdiObject {
public:
    explicit Brush(COLORREF colour) : GdiObject(CreateSolidBrush(colour), Ownership::Owned) {}

    static Brush stock(int index) { return Brush(GetStockObject(index)); }

private:
    explicit Brush(HGDIOBJ stockBrush) : GdiObject(stockBrush, Ownership::Stock) {}
};

}  // namespace kit
