#include "geodata/Region.h"

#include <utility>

Region::Region(ValueArray<Run> runs) : runs_(std::move(runs)) {
    for (std::int16_t i = 0; i < runs_.count(); ++i) {
        widenBox(runs_[i]);
        if (i > 0 && runs_[i].y1 < runs_[i - 1].y1) inRowOrder_ = false;
    }
}

void Region::widenBox(const Run& run) {
    if (run.x1 < minX_) minX_ = run.x1;
    if (run.y1 < minY_) minY_ = run.y1;
    if (run.x2 > maxX_) maxX_ = run.x2;
    if (run.y2 > maxY_) maxY_ = run.y2;
}

bool Region::contains(std::int16_t x, std::int16_t y) const {
    if (x < minX_ || x > maxX_ || y < minY_ || y > maxY_) return false;
    if (inRowOrder_) {
        std::int16_t low = 0, high = runs_.count();
        while (low < high) {
            std::int16_t middle = static_cast<std::int16_t>(low + (high - low) / 2);
            if (runs_[middle].y1 < y) {
                low = static_cast<std::int16_t>(middle + 1);
            } else {
                high = middle;
            }
        }
        for (std::int16_t i = low; i < runs_.count() && runs_[i].y1 == y; ++i) {
            if (runs_[i].x1 <= x && x <= runs_[i].x2) return true;
        }
        return false;
    }
    for (std::int16_t i = 0; i < runs_.count(); ++i) {
        const Run& run = runs_[i];
        if (y == run.y1 && run.x1 <= x && x <= run.x2) return true;
    }
    return false;
}

POINT Region::samplePoint() const {
    if (runs_.count() == 0) return POINT{0, 0};
    const Run& last = runs_[static_cast<std::int16_t>(runs_.count() - 1)];
    return POINT{last.x2, last.y2};
}

COLORREF Region::colourFromSample(COLORREF sampled) {
    return GetGValue(sampled) == 0 ? sampled : stateColour;
}
