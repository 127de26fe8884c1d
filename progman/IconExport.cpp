#include "IconExport.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/PngWriter.h"
#include "resources/BmpDecoder.h"

namespace progman {

namespace {

constexpr std::uint32_t kTransparent = 0xFF00FF;
constexpr std::size_t kLargestIconFile = 4u << 20;

}  // namespace

bool exportIcon(const std::string& bmpHostPath, const std::string& pngHostPath, std::string& error) {
    std::ifstream in(bmpHostPath, std::ios::binary);
    if (!in) {
        error = "cannot read the icon " + bmpHostPath;
        return false;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(4096);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kLargestIconFile) {
            error = "the icon " + bmpHostPath + " is larger than an icon picture can be";
            return false;
        }
    }
    gdi::DecodedBitmap picture;
    std::string why;
    if (!gdi::decodeBmp(bytes, picture, why)) {
        error = "the icon " + bmpHostPath + " is not a picture this reads: " + why;
        return false;
    }
    // The icon's magenta pixels stay see-through on the desktop's menu.
    return core::writePng(pngHostPath, picture.pixels.data(), picture.width, picture.height,
                          picture.width, error, kTransparent);
}

}  // namespace progman
