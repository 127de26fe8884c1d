#include "geodata/AreaTable.h"

#include <algorithm>
#include <map>

namespace {

struct Offset {
    int dx;
    int dy;
    int distance;  // squared
};

// The offsets within reach of a pixel, nearest first.
const std::vector<Offset>& offsetsInReach() {
    static const std::vector<Offset> offsets = [] {
        std::vector<Offset> found;
        const int r = AreaTable::reach;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy <= r * r) found.push_back({dx, dy, dx * dx + dy * dy});
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const Offset& a, const Offset& b) { return a.distance < b.distance; });
        return found;
    }();
    return offsets;
}

}  // namespace

AreaTable::AreaTable(std::vector<Entry> areas, SIZE picture, const PictureColour& colourAt)
    : areas_(std::move(areas)),
      width_(std::max<int>(picture.cx, 0)),
      height_(std::max<int>(picture.cy, 0)) {
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        indexOf_.emplace(areas_[i].region, static_cast<std::int16_t>(i));
    }
    area_ = paint([](const Entry&) { return true; });
    Layer states = paint([](const Entry& e) { return e.kind == Kind::State; });
    Layer waters = paint([](const Entry& e) { return e.kind == Kind::Water; });

    std::vector<bool> sea(area_.size(), false);
    std::vector<bool> border(area_.size(), false);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t p = at(x, y);
            if (states[p] != none) continue;
            COLORREF colour = colourAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            sea[p] = area_[p] == none && colour == seaColour;
            border[p] = area_[p] == none && colour == borderColour;
        }
    }
    Layer surrounding = surroundingStates(states, sea);

    std::map<Credit, std::uint32_t> known{{Credit{}, 0}};
    credits_.emplace_back();
    creditOf_.assign(area_.size(), 0);
    Credit credit;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t p = at(x, y);
            credit.clear();
            nearest(waters, x, y, credit);
            if (states[p] == none && !sea[p]) {
                if (surrounding[p] != none) credit.push_back(surrounding[p]);
                if (nearBorder(border, x, y)) nearest(states, x, y, credit);
            }
            if (credit.empty()) continue;
            std::sort(credit.begin(), credit.end());
            credit.erase(std::unique(credit.begin(), credit.end()), credit.end());
            auto [entry, added] =
                known.emplace(credit, static_cast<std::uint32_t>(credits_.size()));
            if (added) credits_.push_back(credit);
            creditOf_[p] = entry->second;
        }
    }
}

// Every pixel of the chosen regions, clipped to each region's box as the hit test clips it,
// marked with the region's index; where regions overlap the first one marks it.
AreaTable::Layer AreaTable::paint(const std::function<bool(const Entry&)>& which) const {
    Layer layer(static_cast<std::size_t>(width_) * height_, none);
    for (std::size_t i = areas_.size(); i-- > 0;) {
        if (!which(areas_[i])) continue;
        const Region& region = *areas_[i].region;
        const ValueArray<Run>& runs = region.runs();
        for (std::int16_t r = 0; r < runs.count(); ++r) {
            const Run& run = runs[r];
            int y = run.y1;
            if (y < region.minY() || y > region.maxY() || y < 0 || y >= height_) continue;
            int left = std::max({int{run.x1}, int{region.minX()}, 0});
            int right = std::min({int{run.x2}, int{region.maxX()}, width_ - 1});
            for (int x = left; x <= right; ++x) layer[at(x, y)] = static_cast<std::int16_t>(i);
        }
    }
    return layer;
}

// For each pixel of no state off the sea, the state that every walk from it meets first, or
// none. There are eight walks, both ways along the pixel's row, its column and its two
// diagonals; a walk goes over pixels of no state and ends with none at the sea or the edge of
// the picture. (Along rows and columns alone, the open water between two arms of one state,
// such as a great lake between two peninsulas, would count for that state.)
AreaTable::Layer AreaTable::surroundingStates(const Layer& states,
                                              const std::vector<bool>& sea) const {
    constexpr std::int16_t unset = -2;
    Layer result(states.size(), unset);
    std::vector<std::size_t> line;
    std::vector<std::int16_t> forward;
    auto walkLine = [&](int x, int y, int dx, int dy) {
        line.clear();
        for (; inside(x, y); x += dx, y += dy) line.push_back(at(x, y));
        forward.resize(line.size());
        std::int16_t met = none;
        for (std::size_t i = 0; i < line.size(); ++i) {
            forward[i] = met;
            if (states[line[i]] != none) {
                met = states[line[i]];
            } else if (sea[line[i]]) {
                met = none;
            }
        }
        met = none;
        for (std::size_t i = line.size(); i-- > 0;) {
            std::size_t p = line[i];
            bool agrees =
                forward[i] != none && forward[i] == met && (result[p] == unset || result[p] == met);
            result[p] = agrees ? met : none;
            if (states[p] != none) {
                met = states[p];
            } else if (sea[p]) {
                met = none;
            }
        }
    };
    for (int y = 0; y < height_; ++y) walkLine(0, y, 1, 0);
    for (int x = 0; x < width_; ++x) walkLine(x, 0, 0, 1);
    for (int x = 0; x < width_; ++x) {
        walkLine(x, 0, 1, 1);
        walkLine(x, 0, -1, 1);
    }
    for (int y = 1; y < height_; ++y) {
        walkLine(0, y, 1, 1);
        walkLine(width_ - 1, y, -1, 1);
    }
    for (std::size_t p = 0; p < result.size(); ++p) {
        if (states[p] != none || sea[p]) result[p] = none;
    }
    return result;
}

// Appends the areas of `layer` nearest to (x, y), when one lies within reach; all of them when
// several lie at the same distance.
void AreaTable::nearest(const Layer& layer, int x, int y, Credit& out) const {
    int found = -1;
    for (const Offset& offset : offsetsInReach()) {
        if (found >= 0 && offset.distance > found) return;
        int nx = x + offset.dx;
        int ny = y + offset.dy;
        if (!inside(nx, ny)) continue;
        std::int16_t area = layer[at(nx, ny)];
        if (area == none) continue;
        found = offset.distance;
        out.push_back(area);
    }
}

bool AreaTable::nearBorder(const std::vector<bool>& border, int x, int y) const {
    for (const Offset& offset : offsetsInReach()) {
        int nx = x + offset.dx;
        int ny = y + offset.dy;
        if (inside(nx, ny) && border[at(nx, ny)]) return true;
    }
    return false;
}

std::int16_t AreaTable::areaAt(std::int16_t x, std::int16_t y) const {
    if (inside(x, y)) return area_[at(x, y)];
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        if (areas_[i].region->contains(x, y)) return static_cast<std::int16_t>(i);
    }
    return none;
}

bool AreaTable::answers(const Region& asked, std::int16_t x, std::int16_t y) const {
    if (asked.contains(x, y)) return true;
    auto index = indexOf_.find(&asked);
    if (index == indexOf_.end() || !inside(x, y)) return false;
    const Credit& credit = credits_[creditOf_[at(x, y)]];
    return std::binary_search(credit.begin(), credit.end(), index->second);
}
