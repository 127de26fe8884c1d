// A change of a window's size as its size handler receives it: the new client size.
#pragma once

#include <cstdint>

namespace kit {

struct SizeEvent {
    std::int16_t width = 0;
    std::int16_t height = 0;
};

}  // namespace kit
