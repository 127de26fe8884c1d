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
    // Only for a picture of 8 bits or fewer a pixel decoded as BmpForm::Indexed, in place of
    // `pixels`: one index a pixel, top row first, into `palette` (an entry for every index the
    // depth can hold; the file's pixels use only its own entries).
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;
};

enum class BmpForm {
    Pixels,   // every picture as 32-bit pixels
    Indexed,  // a picture with a palette as its indices, any other as pixels
};

// False with a message in `error` when the bytes are not a BMP file this reads.
bool decodeBmp(std::span<const unsigned char> file, DecodedBitmap& out, std::string& error,
               BmpForm form = BmpForm::Pixels);

}  // namespace gdi
