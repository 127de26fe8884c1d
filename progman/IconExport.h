// An item's icon for the desktop: the BMP it names (a program's icon picture) written as a
// PNG. Its transparent pixels (255, 0, 255) stay transparent in the PNG.
#pragma once

#include <string>

namespace progman {

bool exportIcon(const std::string& bmpHostPath, const std::string& pngHostPath, std::string& error);

}  // namespace progman
