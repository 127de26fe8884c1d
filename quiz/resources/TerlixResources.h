// The quiz's resources: the icon, the map picture and the About picture, by number.
#pragma once

#include "win/windows.h"

namespace resources {

constexpr int kIcon = 1001;
constexpr int kMapPicture = 1002;    // 645 x 430, 16 colours
constexpr int kAboutPicture = 1003;  // 500 x 330, 16 colours

// Hands the quiz's resource table to the platform; the instance handle it returns names it.
HINSTANCE registerTerlixResources();

}  // namespace resources
