#include "Bitmap.h"

namespace datacheck {

const std::array<Rgb, 16> kStandardPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

std::string toString(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

namespace {

std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

bool decodeBitmap(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string& error) {
    constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
    if (bytes.size() < kFileHeader + kInfoHeader + 16 * 4) {
        error = "too short for a bitmap (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a bitmap: it does not start with \"BM\"";
        return false;
    }
    if (u32(bytes, 2) != bytes.size()) {
        error = "the header gives a file size of " + std::to_string(u32(bytes, 2)) +
                " bytes, the file has " + std::to_string(bytes.size());
        return false;
    }
    if (u32(bytes, 14) != kInfoHeader) {
        error = "the info header is " + std::to_string(u32(bytes, 14)) + " bytes long, expected 40";
        return false;
    }
    const auto width = static_cast<std::int32_t>(u32(bytes, 18));
    const auto height = static_cast<std::int32_t>(u32(bytes, 22));
    const auto planes = u16(bytes, 26);
    const auto bits = u16(bytes, 28);
    const auto compression = u32(bytes, 30);
    const auto coloursUsed = u32(bytes, 46);
    if (width <= 0 || width > 32767) {
        error = "bad width " + std::to_string(width);
        return false;
    }
    if (height <= 0 || height > 32767) {
        error = height < 0 ? "rows are stored top-down; the map is stored bottom-up"
                           : "bad height " + std::to_string(height);
        return false;
    }
    if (planes != 1 || bits != 4) {
        error = std::to_string(bits) + " bits per pixel in " + std::to_string(planes) +
                " planes; the map has 4 bits per pixel in 1 plane";
        return false;
    }
    if (compression != 0) {
        error = "compressed (method " + std::to_string(compression) +
                "); the map is stored uncompressed";
        return false;
    }
    if (coloursUsed != 0 && coloursUsed != 16) {
        error = "a palette of " + std::to_string(coloursUsed) + " colours; the map has 16";
        return false;
    }
    Bitmap bmp;
    bmp.width = width;
    bmp.height = height;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = kFileHeader + kInfoHeader + 4 * i;
        bmp.palette[i] = Rgb{bytes[at + 2], bytes[at + 1], bytes[at]};
        if (!(bmp.palette[i] == kStandardPalette[i])) {
            error = "palette entry " + std::to_string(i) + " is " + toString(bmp.palette[i]) +
                    ", the standard palette has " + toString(kStandardPalette[i]);
            return false;
        }
    }
    const std::size_t offset = u32(bytes, 10);
    const std::size_t stride = (static_cast<std::size_t>(width) * 4 + 31) / 32 * 4;
    if (offset < kFileHeader + kInfoHeader + 16 * 4 || offset + stride * height > bytes.size()) {
        error = "the pixel data (offset " + std::to_string(offset) + ", " +
                std::to_string(stride * height) + " bytes) does not fit in the file";
        return false;
    }
    bmp.index.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = bytes[row + x / 2];
            bmp.index[static_cast<std::size_t>(y) * width + x] =
                (x % 2 == 0) ? byte >> 4 : byte & 15;
        }
    }
    out = std::move(bmp);
    return true;
}

}  // namespace datacheck
