// Reads BMP files: the file header, then a BITMAPINFOHEADER (or a later, longer version of it)
// or the old BITMAPCOREHEADER; 1, 4, 8 and 24 bits per pixel (also 16 and 32) uncompressed,
// bottom-up or top-down, with palettes. Anything else, or a file that is cut short or
// contradicts itself, is refused with a message that says what is wrong; nothing past the
// end of the bytes is ever read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gdi {

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;               // as the file has it
    std::vector<std::uint32_t> pixels;  // top row first, 0x00RRGGBB
};

// False with a message in `error` when the bytes are not a BMP file this reads.
bool decodeBmp(std::span<const unsigned char> file, DecodedBitmap& out, std::string& error);

}  // namespace gdi
