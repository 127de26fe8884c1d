// The decoding of the quiz's pictures against the least that turning their pixels into the
// surface format can cost: the same picture's palette indices looked up in a table of 16
// colours, one pass, into a new picture of 32-bit pixels. Each round times both, one after the
// other, and the ratio row is the median of the rounds' ratios.
//
//   bench-picture-decode ROUNDS PICTURE.bmp...   (4-bit, uncompressed)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "vandomar/BmpDecoder.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The yardstick: indices to colours, two pixels a byte, rows bottom-up as the file keeps them,
// with no checks.
std::vector<std::uint32_t> expandPalette(const std::vector<unsigned char>& file) {
    const int width = static_cast<int>(u32(file, 18));
    const int height = static_cast<int>(u32(file, 22));
    const std::size_t paletteAt = 14 + u32(file, 14);
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        const std::size_t e = paletteAt + i * 4;
        colours[i] = (file[e + 2] << 16) | (file[e + 1] << 8) | file[e];
    }
    const std::size_t stride = ((static_cast<std::size_t>(width) * 4 + 31) / 32) * 4;
    const unsigned char* pixels = file.data() + u32(file, 10);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const unsigned char* in = pixels + stride * row;
        std::uint32_t* line = out.data() + static_cast<std::size_t>(height - 1 - row) * width;
        int x = 0;
        for (; x + 1 < width; x += 2) {
            line[x] = colours[in[x / 2] >> 4];
            line[x + 1] = colours[in[x / 2] & 0x0F];
        }
        if (x < width) line[x] = colours[in[x / 2] >> 4];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: bench-picture-decode ROUNDS PICTURE.bmp...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    for (int p = 2; p < argc; ++p) {
        std::ifstream in(argv[p], std::ios::binary);
        std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
        if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 4) {
            std::fprintf(stderr, "bench-picture-decode: %s is not a 4-bit BMP file\n", argv[p]);
            return 1;
        }
        std::vector<double> decodeMs, expandMs, ratios;
        for (int round = 0; round < rounds; ++round) {
            gdi::DecodedBitmap decoded;
            std::string error;
            auto start = Clock::now();
            if (!gdi::decodeBmp(file, decoded, error)) {
                std::fprintf(stderr, "bench-picture-decode: %s: %s\n", argv[p], error.c_str());
                return 1;
            }
            double decode = millisecondsSince(start);
            start = Clock::now();
            std::vector<std::uint32_t> expanded = expandPalette(file);
            double expand = millisecondsSince(start);
            if (expanded != decoded.pixels) {
                std::fprintf(stderr, "bench-picture-decode: %s: the two disagree\n", argv[p]);
                return 1;
            }
            decodeMs.push_back(decode);
            expandMs.push_back(expand);
            ratios.push_back(decode / expand);
        }
        const char* slash = std::strrchr(argv[p], '/');
        const std::string name = slash ? slash + 1 : argv[p];
        bench::printRow(name + ": decoded into 32-bit pixels", bench::Stats::of(decodeMs), "ms");
        bench::printRow(name + ": palette expansion alone", bench::Stats::of(expandMs), "ms");
        bench::printRow(name + ": decode / palette expansion", bench::Stats::of(ratios), "x");
    }
    return 0;
}
