// Reading the map picture: an uncompressed 4-bit Windows bitmap with a
// BITMAPINFOHEADER and a 16-entry palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datacheck {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::string toString(Rgb c);  // "(0, 128, 0)"

// The standard 16 colours in their usual order.
extern const std::array<Rgb, 16> kStandardPalette;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::array<Rgb, 16> palette{};
    std::vector<std::uint8_t> index;  // palette index per pixel, rows from the top

    Rgb at(int x, int y) const { return palette[index[static_cast<std::size_t>(y) * width + x]]; }
};

// Decodes the file contents. On failure returns false and says why in error.
// Only the layout the map uses is accepted: 4 bits per pixel, no compression,
// bottom-up rows, a 40-byte info header, the standard 16-colour palette.
bool decodeBitmap(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string& error);

}  // namespace datacheck
