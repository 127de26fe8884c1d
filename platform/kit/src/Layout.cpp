#include "kit/Layout.h"

namespace kit {

Layout Layout::fixed(int x, int y, int width, int height) {
    RECT r{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
           static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height)};
    return Layout{Kind::Fixed, r, 0};
}

Layout Layout::dockBottom(int height) {
    return Layout{Kind::DockBottom, {}, static_cast<std::int16_t>(height)};
}

}  // namespace kit
