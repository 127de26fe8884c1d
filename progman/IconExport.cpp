#include "IconExport.h"

#include <optional>
#include <vector>

#include "IconFile.h"
#include "core/PngWriter.h"
#include "resources/BmpDecoder.h"

namespace progman {

namespace {

constexpr std::uint32_t kTransparent = 0xFF00FF;

}  // namespace

bool exportIcon(const std::string& bmpHostPath, const std::string& pngHostPath, std::string& error) {
    std::optional<std::vector<unsigned char>> bytes = readIconFile(bmpHostPath, error);
    if (!bytes) return false;
    gdi::DecodedBitmap picture;
    std::string why;
    if (!gdi::decodeBmp(*bytes, picture, why)) {
        error = "the icon " + bmpHostPath + " is not a picture this reads: " + why;
        return false;
    }
    // The icon's magenta pixels stay see-through on the desktop's menu.
    return core::writePng(pngHostPath, picture.pixels.data(), picture.width, picture.height,
                          picture.width, error, kTransparent);
}

}  // namespace progman
