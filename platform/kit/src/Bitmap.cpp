#include "kit/Bitmap.h"

namespace kit {

SIZE Bitmap::size() const {
    BITMAP info{};
    if (!valid() || !GetObject(handle(), sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace kit
