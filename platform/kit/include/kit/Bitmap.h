// A picture from the program's bitmap resources, owned until the Bitmap goes. A bitmap that is
// missing from the resources leaves the Bitmap empty (valid() false, size 0 x 0).
#pragma once

#include "kit/GdiObject.h"

namespace kit {

class Bitmap : public GdiObject {
public:
    Bitmap(HINSTANCE instance, int resourceId)
        : GdiObject(LoadBitmap(instance, MAKEINTRESOURCE(static_cast<WORD>(resourceId))),
                    Ownership::Owned) {}

    SIZE size() const;
};

}  // namespace kit
