// A topic's text set in lines for a given width: runs of one style placed at pixel positions,
// and where each jump lies, ready to paint and to hit-test.
//
// Lines break at blanks only; a word wider than the whole width is broken where it must be.
// Runs of one style and one jump on a line are one run, so a painted line reads as the text it
// shows. Coordinates start at (0, 0), the top left of the text; nothing is placed beyond
// `width` but an over-long word's last characters never are either.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HelpFile.h"

namespace help {

enum class TextStyle { Body, Emphasis, Strong, Jump, Heading, Title };

struct FontMetrics {
    int height = 0;  // of a line
    int ascent = 0;  // from its top to the baseline
};

// How wide text is in each style; the window's fonts, or a fixed pitch in tests.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int width(TextStyle style, std::string_view text) = 0;
    virtual FontMetrics metrics(TextStyle style) = 0;
};

struct PlacedRun {
    std::string text;
    TextStyle style = TextStyle::Body;
    int jump = -1;  // index into TopicLayout::jumps, or -1
    int x = 0;
    int y = 0;  // the top of the run's own font cell, so that all runs of a line share a baseline
    int width = 0;
    int lineTop = 0;
    int lineBottom = 0;
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct PlacedJump {
    std::uint32_t context = 0;
    std::vector<Box> boxes;  // one a line it spans
};

struct TopicLayout {
    std::vector<PlacedRun> runs;
    std::vector<PlacedJump> jumps;  // in reading order
    int height = 0;

    // The jump at a point, or -1.
    int jumpAt(int x, int y) const;
    // The box around all of a jump's boxes.
    Box bounds(int jump) const;
};

// Spacing in pixels, chosen for a 10-point body font.
struct LayoutSpacing {
    int paragraphGap = 7;
    int itemGap = 3;
    int headingGapAbove = 11;
    int headingGapBelow = 3;
    int listIndent = 24;   // where an item's text starts
    int bulletOffset = 8;  // where a bullet is drawn
};

TopicLayout layoutBlocks(const std::vector<Block>& blocks, int width, TextMeasurer& measurer,
                         const LayoutSpacing& spacing = {});
// A topic's title alone, wrapped like a paragraph in the Title style.
TopicLayout layoutTitle(const std::string& title, int width, TextMeasurer& measurer);

}  // namespace help
