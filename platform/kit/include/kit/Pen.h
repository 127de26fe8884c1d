// A pen for lines and outlines: a style (PS_SOLID unless said), a width in pixels and a colour.
#pragma once

#include "kit/GdiObject.h"

namespace kit {

class Pen : public GdiObject {
public:
    explicit Pen(COLORREF colour, int width = 1, int style = PS_SOLID)
        : GdiObject(CreatePen(style, width, colour), Ownership::Owned) {}
};

}  // namespace kit
