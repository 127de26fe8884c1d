#include "vandomar/BmpDecoder.h"

#include <array>
#include <cstddef>

namespace gdi {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;  // BI_RGB, uncompressed
// Sizes the platform's 16-bit coordinates can address, and no more pixels than a program
// could sensibly mean.
constexpr long long kMaxSide = 32767;
constexpr long long kMaxPixels = 1LL << 26;

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t u8(std::size_t at) const { return bytes_[at]; }
    std::uint32_t u16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
    std::uint32_t u32(std::size_t at) const {
        return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::span<const unsigned char> bytes_;
};

struct Header {
    long long width = 0;
    long long height = 0;  // negative: top row first
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colours = 0;  // palette entries the header declares (0: as many as bits allow)
    std::size_t paletteAt = 0;
    std::size_t paletteEntrySize = 4;
};

bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool readHeader(const Reader& in, Header& h, std::string& error) {
    if (!in.has(0, kFileHeaderSize + 4)) {
        return fail(error, "the file is too short for a BMP header");
    }
    if (in.u8(0) != 'B' || in.u8(1) != 'M') {
        return fail(error, "not a BMP file (it does not begin with \"BM\")");
    }
    std::uint32_t size = in.u32(kFileHeaderSize);
    std::size_t at = kFileHeaderSize;
    if (size == kCoreHeaderSize) {
        if (!in.has(at, kCoreHeaderSize)) {
            return fail(error, "the file ends inside its bitmap header");
        }
        h.width = in.u16(at + 4);
        h.height = in.u16(at + 6);
        h.planes = in.u16(at + 8);
        h.bits = in.u16(at + 10);
        h.paletteEntrySize = 3;
    } else if (size >= kInfoHeaderSize) {
        if (!in.has(at, size)) return fail(error, "the file ends inside its bitmap header");
        h.width = in.i32(at + 4);
        h.height = in.i32(at + 8);
        h.planes = in.u16(at + 12);
        h.bits = in.u16(at + 14);
        h.compression = in.u32(at + 16);
        h.colours = in.u32(at + 32);
    } else {
        return fail(error, "unknown bitmap header of " + std::to_string(size) + " bytes");
    }
    h.paletteAt = at + size;
    return true;
}

bool checkHeader(const Header& h, std::string& error) {
    if (h.planes != 1) {
        return fail(error, std::to_string(h.planes) + " colour planes (only 1 is read)");
    }
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) {
        return fail(error, std::to_string(h.bits) + " bits per pixel is not a BMP depth");
    }
    if (h.compression != kRgb) {
        const char* kind = h.compression == 1 || h.compression == 2 ? "run-length compressed"
                           : h.compression == 3                     ? "bit-field"
                                                                    : "compressed";
        return fail(error, std::string(kind) + " BMP files are not read, only uncompressed ones");
    }
    long long height = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || height == 0) return fail(error, "the picture has no pixels");
    if (h.width > kMaxSide || height > kMaxSide || h.width * height > kMaxPixels) {
        return fail(error, "the picture is too large (" + std::to_string(h.width) + " x " +
                               std::to_string(height) + ")");
    }
    return true;
}

// Colours for every index a pixel of `bits` can hold; `count` of them are the palette's.
struct Palette {
    std::array<std::uint32_t, 256> colours{};
    std::uint32_t count = 0;
};

// One row of palette indices into colours (or, for a row of bytes, into one index a pixel),
// written straight into the picture's row. Returns the column of the first pixel whose index
// is past the palette, or -1.
template <typename Pixel>
Pixel valueOf(const Palette& palette, unsigned index) {
    if constexpr (sizeof(Pixel) == 1) {
        return static_cast<Pixel>(index);
    } else {
        return palette.colours[index];
    }
}

template <int Bits, typename Pixel>
int expandRow(const unsigned char* row, int width, const Palette& palette, Pixel* out) {
    constexpr int perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    const bool full = palette.count == (1u << Bits);
    int x = 0;
    for (; x + perByte <= width; x += perByte) {
        unsigned byte = row[x / perByte];
        for (int i = 0; i < perByte; ++i) {
            unsigned index = (byte >> (8 - Bits * (i + 1))) & mask;
            if (!full && index >= palette.count) return x + i;
            out[x + i] = valueOf<Pixel>(palette, index);
        }
    }
    if (x < width) {
        unsigned byte = row[x / perByte];
        for (int i = 0; x + i < width; ++i) {
            unsigned index = (byte >> (8 - Bits * (i + 1))) & mask;
            if (!full && index >= palette.count) return x + i;
            out[x + i] = valueOf<Pixel>(palette, index);
        }
    }
    return -1;
}

void expandDirectRow(const unsigned char* row, int width, std::uint32_t bits, std::uint32_t* out) {
    if (bits == 16) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);  // 5-5-5
            std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            out[x] = ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
        }
        return;
    }
    const std::size_t step = bits / 8;
    for (int x = 0; x < width; ++x) {
        const unsigned char* p = row + static_cast<std::size_t>(x) * step;
        out[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
    }
}

}  // namespace

bool decodeBmp(std::span<const unsigned char> file, DecodedBitmap& out, std::string& error,
               BmpForm form) {
    Reader in(file);
    Header h;
    if (!readHeader(in, h, error) || !checkHeader(h, error)) return false;

    std::uint32_t offset = in.u32(10);
    Palette palette;
    if (h.bits <= 8) {
        std::uint32_t most = 1u << h.bits;
        // Without a count in the header the palette is full, or fills the room before the
        // pixels when a writer kept it shorter.
        std::uint32_t count = h.colours;
        if (count == 0) {
            count = most;
            if (offset > h.paletteAt && (offset - h.paletteAt) / h.paletteEntrySize < count) {
                count = static_cast<std::uint32_t>((offset - h.paletteAt) / h.paletteEntrySize);
            }
        }
        if (count > most) count = most;  // entries past what an index can name are never used
        if (!in.has(h.paletteAt, static_cast<std::size_t>(count) * h.paletteEntrySize)) {
            return fail(error, "the file ends inside its palette");
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t e = h.paletteAt + i * h.paletteEntrySize;
            palette.colours[i] = (in.u8(e + 2) << 16) | (in.u8(e + 1) << 8) | in.u8(e);
        }
        palette.count = count;
    }

    std::size_t headerEnd = h.paletteAt + palette.count * h.paletteEntrySize;
    if (offset < headerEnd) return fail(error, "the pixel data would begin inside the headers");
    int width = static_cast<int>(h.width);
    int height = static_cast<int>(h.height < 0 ? -h.height : h.height);
    std::size_t stride = ((static_cast<std::size_t>(width) * h.bits + 31) / 32) * 4;
    std::size_t lastRow = (static_cast<std::size_t>(width) * h.bits + 7) / 8;
    if (!in.has(offset, stride * (height - 1) + lastRow)) {
        return fail(error, "the file ends before the last row of pixels");
    }

    out.width = width;
    out.height = height;
    out.bitsPerPixel = static_cast<int>(h.bits);
    bool indexed = form == BmpForm::Indexed && h.bits <= 8;
    std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    if (indexed) {
        out.indices.resize(pixelCount);
        out.palette.assign(palette.colours.begin(), palette.colours.begin() + (1 << h.bits));
    } else {
        out.pixels.resize(pixelCount);
    }
    for (int row = 0; row < height; ++row) {
        int y = h.height < 0 ? row : height - 1 - row;
        const unsigned char* at = file.data() + offset + stride * row;
        std::size_t first = static_cast<std::size_t>(y) * width;
        int bad = -1;
        if (indexed) {
            std::uint8_t* line = out.indices.data() + first;
            switch (h.bits) {
                case 1: bad = expandRow<1>(at, width, palette, line); break;
                case 4: bad = expandRow<4>(at, width, palette, line); break;
                default: bad = expandRow<8>(at, width, palette, line); break;
            }
        } else {
            std::uint32_t* line = out.pixels.data() + first;
            switch (h.bits) {
                case 1: bad = expandRow<1>(at, width, palette, line); break;
                case 4: bad = expandRow<4>(at, width, palette, line); break;
                case 8: bad = expandRow<8>(at, width, palette, line); break;
                default: expandDirectRow(at, width, h.bits, line); break;
            }
        }
        if (bad >= 0) {
            unsigned index = h.bits == 8   ? at[bad]
                             : h.bits == 4 ? (at[bad / 2] >> (bad % 2 ? 0 : 4)) & 0x0F
                                           : (at[bad / 8] >> (7 - bad % 8)) & 1;
            return fail(error, "pixel (" + std::to_string(bad) + ", " + std::to_string(y) +
                                   ") uses colour " + std::to_string(index) + " of a palette of " +
                                   std::to_string(palette.count));
        }
    }
    return true;
}

}  // namespace gdi
