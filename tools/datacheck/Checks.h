// The checks that the map picture and the data file belong together.
#pragma once

#include <string>
#include <vector>

#include "Bitmap.h"
#include "DataFile.h"

namespace datacheck {

inline constexpr Rgb kStateColour{0, 128, 0};
inline constexpr Rgb kWaterColour{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// The part of the picture that the window shows at its default size (the
// content pane), less a margin kept free on its right and bottom.
inline constexpr int kViewWidth = 632;
inline constexpr int kViewHeight = 420;
inline constexpr int kViewMargin = 3;

inline constexpr int kMinAreaPixels = 20;
inline constexpr int kStates = 50;

struct AreaStats {
    std::string kind;
    std::string name;
    int pixels = 0;
    int runs = 0;
};

struct Report {
    std::vector<std::string> problems;
    std::vector<AreaStats> areas;
};

// Picture against runs: colours, overlaps, unowned pixels, sizes, the view.
void checkPicture(const Bitmap& bmp, const DataFile& data, Report& report);

// The records on their own: what the file holds and the city questions.
void checkRecords(const DataFile& data, Report& report);

}  // namespace datacheck
