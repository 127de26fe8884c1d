// Feeds arbitrary bytes to the BMP reader: it must refuse or decode, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vandomar/BmpDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gdi::DecodedBitmap bitmap;
    std::string error;
    if (gdi::decodeBmp(std::span<const unsigned char>(data, size), bitmap, error)) {
        if (bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
