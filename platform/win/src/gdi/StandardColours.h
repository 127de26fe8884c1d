// The sixteen colours of the standard VGA palette, in the order of a 4-bit bitmap's indices.
#pragma once

#include <array>
#include <cstdint>

namespace gdi {

inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};  // pixels, 0x00RRGGBB

}  // namespace gdi
