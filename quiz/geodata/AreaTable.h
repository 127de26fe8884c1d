// Which area each pixel of the map picture belongs to, and which areas a press on it answers,
// worked out once when the data file has been read, so that neither a mouse movement nor a
// press searches the regions.
//
// areaAt is the hit test of the whole map: the first area, in file order, whose region contains
// the point, exactly as Region::contains decides it.
//
// answers decides a press for an area question. A press inside the asked region always counts.
// Beyond that a press is judged fairly where the map draws no state:
//   - a state is answered by a pixel of no state (a lake, a river, a border line) that the
//     state surrounds: walking from it both ways along its row, its column and its two
//     diagonals over pixels of no state, each walk meets a pixel of that same state before it
//     meets the sea or the edge of the map;
//   - a state is answered by a pixel of no state on or beside a border line (within two
//     pixels of a pixel of no area that is black on the untouched picture) when the state lies
//     within two pixels and no other state lies nearer: the line itself, and a river drawn
//     along it, are the edge of the states on either side;
//   - a lake or river is answered by any pixel within two pixels of it when no other lake or
//     river lies nearer.
// The sea is white on the untouched picture; a press on it answers no state. Distances are
// straight-line distances between pixel centres. Where regions overlap, the first in file
// order is the one that counts for distances and walks.
//
// Points outside the picture are judged by the regions themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "geodata/Region.h"
#include "win/types.h"

class AreaTable {
public:
    static constexpr std::int16_t none = -1;
    // How far from an area a press may fall, in pixels.
    static constexpr int reach = 2;
    static constexpr COLORREF borderColour = RGB(0, 0, 0);
    static constexpr COLORREF seaColour = RGB(255, 255, 255);

    enum class Kind { State, Water };
    struct Entry {
        const Region* region;
        Kind kind;
    };
    // The colour of a pixel of the untouched picture.
    using PictureColour = std::function<COLORREF(std::int16_t x, std::int16_t y)>;

    // `areas` in file order: their indices are those of the question set's areas. The regions
    // are not owned and must outlive the table.
    AreaTable(std::vector<Entry> areas, SIZE picture, const PictureColour& colourAt);

    // The index of the first area whose region contains (x, y), or none.
    std::int16_t areaAt(std::int16_t x, std::int16_t y) const;
    // Whether a press at (x, y) answers the question for `asked`, one of the table's regions.
    bool answers(const Region& asked, std::int16_t x, std::int16_t y) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    using Layer = std::vector<std::int16_t>;
    // One byte a pixel, of the marks below.
    using Mask = std::vector<std::uint8_t>;
    enum Mark : std::uint8_t { water = 1, border = 2, sea = 4 };
    // The areas a press on a pixel answers besides the one it lies in, sorted.
    using Credit = std::vector<std::int16_t>;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    void paint(Layer& states, Layer& waters);
    Layer surroundingStates(const Layer& states, const Mask& marks) const;
    Mask withinReach(const Mask& marked) const;
    void nearest(const Layer& layer, int x, int y, Credit& out) const;

    std::vector<Entry> areas_;
    std::unordered_map<const Region*, std::int16_t> indexOf_;
    int width_;
    int height_;
    Layer area_;
    // Per pixel, an index into credits_; 0 is the empty credit.
    std::vector<std::uint32_t> creditOf_;
    std::vector<Credit> credits_;
};
