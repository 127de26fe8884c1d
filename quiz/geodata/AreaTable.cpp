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
    Layer states;
    Layer waters;
    paint(states, waters);

    // What each pixel is besides its areas. The sea and the border lines lie outside every
    // area; the picture is read nowhere else.
    Mask marks(area_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t p = at(x, y);
            if (area_[p] != none) {
                if (waters[p] != none) marks[p] = water;
                continue;
            }
            COLORREF colour = colourAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            if (colour == seaColour) marks[p] = sea;
            if (colour == borderColour) marks[p] = border;
        }
    }
    Layer surrounding = surroundingStates(states, marks);
    // The marks within reach of each pixel: the search for the nearest lake or river, or
    // state beside a border line, is made only where one lies within reach.
    Mask inReach = withinReach(marks);

    std::map<Credit, std::uint32_t> known{{Credit{}, 0}};
    credits_.emplace_back();
    creditOf_.assign(area_.size(), 0);
    Credit credit;
    // Neighbouring pixels mostly share their credit.
    Credit last;
    std::uint32_t lastIndex = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::size_t p = at(x, y);
            // Most pixels have no lake, river or border line within reach, and no state
            // around them.
            if (!(inReach[p] & (water | border)) && surrounding[p] == none) continue;
            credit.clear();
            if (marks[p] & water) {
                credit.push_back(waters[p]);
            } else if (inReach[p] & water) {
                nearest(waters, x, y, credit);
            }
            if (states[p] == none && !(marks[p] & sea)) {
                if (surrounding[p] != none) credit.push_back(surrounding[p]);
                if (inReach[p] & border) nearest(states, x, y, credit);
            }
            if (credit.empty()) continue;
            std::sort(credit.begin(), credit.end());
            credit.erase(std::unique(credit.begin(), credit.end()), credit.end());
            if (credit != last) {
                auto [entry, added] =
                    known.emplace(credit, static_cast<std::uint32_t>(credits_.size()));
                if (added) credits_.push_back(credit);
                last = credit;
                lastIndex = entry->second;
            }
            creditOf_[p] = lastIndex;
        }
    }
}

// Every pixel of the regions, clipped to each region's box as the hit test clips it, marked
// with the region's index in area_ and in the layer of its kind; where regions overlap the
// first one marks it.
void AreaTable::paint(Layer& states, Layer& waters) {
    std::size_t size = static_cast<std::size_t>(width_) * height_;
    area_.assign(size, none);
    states.assign(size, none);
    waters.assign(size, none);
    for (std::size_t i = areas_.size(); i-- > 0;) {
        const Region& region = *areas_[i].region;
        Layer& layer = areas_[i].kind == Kind::State ? states : waters;
        const ValueArray<Run>& runs = region.runs();
        for (std::int16_t r = 0; r < runs.count(); ++r) {
            const Run& run = runs[r];
            int y = run.y1;
            if (y < region.minY() || y > region.maxY() || y < 0 || y >= height_) continue;
            int left = std::max({int{run.x1}, int{region.minX()}, 0});
            int right = std::min({int{run.x2}, int{region.maxX()}, width_ - 1});
            if (left > right) continue;
            std::size_t from = at(left, y);
            std::size_t to = at(right, y) + 1;
            auto index = static_cast<std::int16_t>(i);
            std::fill(area_.begin() + from, area_.begin() + to, index);
            std::fill(layer.begin() + from, layer.begin() + to, index);
        }
    }
}

// For each pixel of no state off the sea, the state that every walk from it meets first, or
// none. There are eight walks, both ways along the pixel's row, its column and its two
// diagonals; a walk goes over pixels of no state and ends with none at the sea or the edge of
// the picture. (Along rows and columns alone, the open water between two arms of one state,
// such as a great lake between two peninsulas, would count for that state.)
//
// The walks of each direction are made for all pixels at once: along each row forwards and
// back, and for the columns and diagonals a row at a time, downwards and then upwards, each
// pixel taking what the walk from its neighbour in the row before has met. A pixel keeps a
// state only while both walks of every direction meet that state.
AreaTable::Layer AreaTable::surroundingStates(const Layer& states, const Mask& marks) const {
    // What a walk does at a pixel: goes on over it, or stops there having met a state (or, at
    // the sea, none).
    constexpr std::int16_t goesOn = -2;
    const std::size_t size = states.size();
    Layer stop(size);
    for (std::size_t p = 0; p < size; ++p) {
        stop[p] = states[p] != none ? states[p] : (marks[p] & sea) ? none : goesOn;
    }

    // Along the row: the state both walks meet, or none where they meet different ones.
    Layer result(size, none);
    Layer forward(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = at(0, y);
        std::int16_t met = none;
        for (int x = 0; x < width_; ++x) {
            forward[x] = met;
            if (stop[row + x] != goesOn) met = stop[row + x];
        }
        met = none;
        for (int x = width_; x-- > 0;) {
            if (stop[row + x] != goesOn) {
                met = stop[row + x];
            } else if (forward[x] == met) {
                result[row + x] = met;
            }
        }
    }

    // Along the column and the two diagonals, all three a row at a time: a pixel's neighbours
    // in the row above are (x, y - 1), (x - 1, y - 1) and (x + 1, y - 1), in the row below
    // (x, y + 1), (x + 1, y + 1) and (x - 1, y + 1). What the walks carry on is kept a row at a
    // time, one pixel wider on each side, where the walks meet the edge of the picture.
    const std::size_t padded = static_cast<std::size_t>(width_) + 2;
    Layer columnDown(size), rightDown(size), leftDown(size);
    std::vector<std::int16_t> column(padded, none), right(padded, none), left(padded, none);
    std::vector<std::int16_t> nextColumn(padded, none), nextRight(padded, none),
        nextLeft(padded, none);
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = at(0, y);
        for (int x = 0; x < width_; ++x) {
            const std::size_t p = row + x;
            const std::size_t i = static_cast<std::size_t>(x) + 1;
            columnDown[p] = column[i];
            rightDown[p] = right[i - 1];
            leftDown[p] = left[i + 1];
            if (stop[p] != goesOn) {
                nextColumn[i] = nextRight[i] = nextLeft[i] = stop[p];
            } else {
                nextColumn[i] = columnDown[p];
                nextRight[i] = rightDown[p];
                nextLeft[i] = leftDown[p];
            }
        }
        std::swap(column, nextColumn);
        std::swap(right, nextRight);
        std::swap(left, nextLeft);
    }
    for (auto* carried : {&column, &right, &left, &nextColumn, &nextRight, &nextLeft}) {
        std::fill(carried->begin(), carried->end(), none);
    }
    for (int y = height_; y-- > 0;) {
        const std::size_t row = at(0, y);
        for (int x = 0; x < width_; ++x) {
            const std::size_t p = row + x;
            const std::size_t i = static_cast<std::size_t>(x) + 1;
            const std::int16_t columnUp = column[i];
            const std::int16_t rightUp = right[i + 1];
            const std::int16_t leftUp = left[i - 1];
            if (stop[p] != goesOn) {
                nextColumn[i] = nextRight[i] = nextLeft[i] = stop[p];
                continue;
            }
            nextColumn[i] = columnUp;
            nextRight[i] = rightUp;
            nextLeft[i] = leftUp;
            const std::int16_t met = result[p];
            bool everyWalk = met != none && columnDown[p] == met && columnUp == met &&
                             rightDown[p] == met && rightUp == met && leftDown[p] == met &&
                             leftUp == met;
            if (!everyWalk) result[p] = none;
        }
        std::swap(column, nextColumn);
        std::swap(right, nextRight);
        std::swap(left, nextLeft);
    }
    return result;
}

// The pixels within reach of a marked pixel, the marked ones among them: those with a mark
// within two pixels along their row, within one pixel along the rows above and below, or
// straight above or below two rows away.
AreaTable::Mask AreaTable::withinReach(const Mask& marked) const {
    static_assert(reach == 2, "the spans below are those of a reach of two pixels");
    const std::size_t w = static_cast<std::size_t>(width_);
    Mask out(marked.size(), 0);
    if (marked.empty()) return out;
    // For each pixel, a mark within one pixel, and within two pixels, along its row.
    Mask one(marked.size());
    Mask two(marked.size());
    Mask padded(w + 4, 0);
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = at(0, y);
        std::copy_n(&marked[row], w, &padded[2]);
        // Pixel x of the row is m[x + 2].
        const std::uint8_t* m = padded.data();
        std::uint8_t* withinOne = &one[row];
        std::uint8_t* withinTwo = &two[row];
        for (std::size_t x = 0; x < w; ++x) {
            withinOne[x] = m[x + 1] | m[x + 2] | m[x + 3];
            withinTwo[x] = withinOne[x] | m[x] | m[x + 4];
        }
    }
    const Mask blank(w, 0);
    auto rowOf = [&](const Mask& layer, int y) {
        return y >= 0 && y < height_ ? &layer[at(0, y)] : blank.data();
    };
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* above2 = rowOf(marked, y - 2);
        const std::uint8_t* above1 = rowOf(one, y - 1);
        const std::uint8_t* here = rowOf(two, y);
        const std::uint8_t* below1 = rowOf(one, y + 1);
        const std::uint8_t* below2 = rowOf(marked, y + 2);
        std::uint8_t* inReach = &out[at(0, y)];
        for (std::size_t x = 0; x < w; ++x) {
            inReach[x] = above2[x] | above1[x] | here[x] | below1[x] | below2[x];
        }
    }
    return out;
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
