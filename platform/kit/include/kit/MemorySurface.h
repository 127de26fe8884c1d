// A drawing surface in memory, compatible with the display, that holds a bitmap: drawing on it
// changes the bitmap, pixelAt reads it, and copyTo puts it on a window. The bitmap stays its
// owner's; the surface only selects it, and deselects it again before it goes.
#pragma once

#include "kit/Bitmap.h"
#include "kit/DrawingSurface.h"

namespace kit {

class MemorySurface : public DrawingSurface {
public:
    MemorySurface();
    ~MemorySurface() override;

    // False, leaving the surface as it was, for an empty Bitmap or one another surface holds.
    bool select(const Bitmap& bitmap);
    // Puts back the bitmap the surface was made with; the selected one can then be deleted.
    void deselect();

private:
    HDC memory_ = 0;
    HGDIOBJ original_ = 0;
    bool selected_ = false;
};

}  // namespace kit
