// An item's icon for the desktop: the BMP it names (a program's icon picture) written as PNGs
// into an icon theme folder at each size desktops ask for, so that menus, panels and task
// switchers find it crisp by name. Its transparent pixels (255, 0, 255) stay transparent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace progman {

inline constexpr std::array<int, 8> kIconSizes = {16, 24, 32, 48, 64, 96, 128, 256};

// The theme folder's file for `name` at `size`: FOLDER/SIZExSIZE/apps/NAME.png.
std::string iconFile(const std::string& themeFolder, int size, const std::string& name);

// `pixels` (`width` x `height`, 0x00RRGGBB) on a `size` x `size` picture, scaled by a whole
// factor and centred, the rest `background`. Enlarged, each pixel becomes a square; made
// smaller, each square of pixels becomes the colour most of it has. No colour is blended.
std::vector<std::uint32_t> iconAtSize(const std::vector<std::uint32_t>& pixels, int width,
                                      int height, int size, std::uint32_t background);

// Writes the icon at every size; false with `error` when the BMP cannot be read or a PNG not
// written.
bool exportIcon(const std::string& bmpHostPath, const std::string& themeFolder,
                const std::string& name, std::string& error);

}  // namespace progman
