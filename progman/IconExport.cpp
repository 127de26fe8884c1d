#include "IconExport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "IconFile.h"
#include "vandomar/BmpDecoder.h"
#include "vandomar/PngWriter.h"

namespace progman {

namespace {

constexpr std::uint32_t kTransparent = 0xFF00FF;

// The colour most of the `factor` x `factor` square at (x, y) has; of equal counts, the first.
std::uint32_t mostOf(const std::vector<std::uint32_t>& pixels, int width, int height, int x, int y,
                     int factor) {
    std::map<std::uint32_t, int> counts;
    std::uint32_t best = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)];
    int bestCount = 0;
    for (int dy = 0; dy < factor && y + dy < height; ++dy) {
        for (int dx = 0; dx < factor && x + dx < width; ++dx) {
            std::uint32_t colour =
                pixels[static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x + dx)];
            int count = ++counts[colour];
            if (count > bestCount) {
                best = colour;
                bestCount = count;
            }
        }
    }
    return best;
}

}  // namespace

std::string iconFile(const std::string& themeFolder, int size, const std::string& name) {
    std::string dimension = std::to_string(size);
    return themeFolder + "/" + dimension + "x" + dimension + "/apps/" + name + ".png";
}

std::vector<std::uint32_t> iconAtSize(const std::vector<std::uint32_t>& pixels, int width,
                                      int height, int size, std::uint32_t background) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                   background);
    if (width <= 0 || height <= 0) return out;
    int up = std::min(size / width, size / height);
    int down = 1;
    if (up == 0) {
        up = 1;
        while ((width + down - 1) / down > size || (height + down - 1) / down > size) ++down;
    }
    int shownWidth = (width + down - 1) / down * up;
    int shownHeight = (height + down - 1) / down * up;
    int left = (size - shownWidth) / 2;
    int top = (size - shownHeight) / 2;
    for (int y = 0; y < shownHeight; ++y) {
        for (int x = 0; x < shownWidth; ++x) {
            std::uint32_t colour =
                mostOf(pixels, width, height, x / up * down, y / up * down, down);
            out[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(left + x)] = colour & 0xFFFFFF;
        }
    }
    return out;
}

bool exportIcon(const std::string& bmpHostPath, const std::string& themeFolder,
                const std::string& name, std::string& error) {
    std::optional<std::vector<unsigned char>> bytes = readIconFile(bmpHostPath, error);
    if (!bytes) return false;
    gdi::DecodedBitmap picture;
    std::string why;
    if (!gdi::decodeBmp(*bytes, picture, why)) {
        error = "the icon " + bmpHostPath + " is not a picture this reads: " + why;
        return false;
    }
    for (int size : kIconSizes) {
        std::vector<std::uint32_t> pixels =
            iconAtSize(picture.pixels, picture.width, picture.height, size, kTransparent);
        std::string path = iconFile(themeFolder, size, name);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // The icon's magenta pixels, and the margin round a picture that does not fill the size,
        // stay see-through on the desktop.
        if (!core::writePng(path, pixels.data(), size, size, size, error, kTransparent))
            return false;
    }
    return true;
}

}  // namespace progman
