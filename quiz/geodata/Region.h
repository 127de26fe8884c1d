// The shape of one state, lake or river on the map picture: its horizontal pixel runs in file
// order, the box around them, and the colour that restores it on the map. Every area item is
// also a region.
//
// The box starts inverted (9999 to 0) and is widened by each run's x1, y1, x2 and y2, so a
// region without runs contains no point. The hit test looks only at each run's row y1; y2
// counts for the box and for drawing. Runs given in row order, as the map's are, are found by
// halving to their row; runs in any other order are all looked at. A region never changes once
// built, except for what fill paints on the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "geodata/Run.h"
#include "geodata/ValueArray.h"
#include "win/types.h"

class MapPane;

class Region {
public:
    static constexpr COLORREF stateColour = RGB(0, 128, 0);

    // A region bound to no pane, in the state colour.
    explicit Region(ValueArray<Run> runs);
    virtual ~Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // Whether (x, y) lies on one of the runs, both ends included.
    bool contains(std::int16_t x, std::int16_t y) const;

    const ValueArray<Run>& runs() const { return runs_; }
    std::int16_t minX() const { return minX_; }
    std::int16_t minY() const { return minY_; }
    std::int16_t maxX() const { return maxX_; }
    std::int16_t maxY() const { return maxY_; }
    COLORREF colour() const { return colour_; }
    MapPane* pane() const { return pane_; }

    // The pixel whose colour on the untouched picture decides the region's own colour: the end
    // (x2, y2) of the last run, or (0, 0) for a region without runs.
    POINT samplePoint() const;
    // The colour that restores a region sampled as this: the sample itself when it has no
    // green in it (the blue of a lake or river), else the state colour.
    static COLORREF colourFromSample(COLORREF sampled);

    // These two read and draw on the map pane's picture, and are defined with the map pane.
    //
    // A region bound to the pane, coloured from the pane's picture at samplePoint(), with the
    // line ends of fill worked out once.
    Region(ValueArray<Run> runs, MapPane& pane);
    // Draws every run in the colour on the picture, each as a line from (x1, y1) to
    // (x2 + 1, y2), and has the pane repaint the box grown by 1 at the top left and 2 at the
    // bottom right, without erasing.
    void fill(COLORREF colour);

private:
    void widenBox(const Run& run);

    ValueArray<Run> runs_;
    std::int16_t minX_ = 9999;
    std::int16_t minY_ = 9999;
    std::int16_t maxX_ = 0;
    std::int16_t maxY_ = 0;
    bool inRowOrder_ = true;  // no run's y1 below the one before it
    COLORREF colour_ = stateColour;
    MapPane* pane_ = nullptr;
    std::vector<POINT> lineEnds_;  // fill's lines, two ends a run, for a region bound to a pane
};
