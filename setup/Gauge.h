// The gauge ("GasMeter", control 102 of the main window): a blue bar and a percentage showing
// how much of the current disk's bytes are copied.
#pragma once

#include <string>

#include "win/windows.h"

namespace setup {

// What the gauge shows for `copied` of `total` bytes in a window `width` pixels wide. A total of
// 1 or less divides by 1. The products are formed in 64 bits: a disk above 21 MB would overflow
// 32 bits, and the result (never larger than its inputs allow) still fits them.
struct GaugeReading {
    LONG barWidth;
    LONG percent;
};
GaugeReading readGauge(LONG copied, LONG total, int width);
std::string gaugeText(LONG percent);  // "47%"

LRESULT GASWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setup
