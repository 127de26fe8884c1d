// The geometry and arithmetic of a vertical scroll bar, apart from its window: an arrow
// button at each end, the track between them, and a thumb whose length is the share of the
// content that the page shows.
//
//   part        a press does
//   UpArrow     one line up, again while held
//   PageUp      one page up, again while held and the thumb is below the pointer
//   Thumb       drags: the position follows the pointer
//   PageDown    one page down, likewise
//   DownArrow   one line down, again while held
//
// Positions run from 0 to maxPosition(), the content less one page; a bar whose content fits
// its page has no thumb and takes no presses.
#pragma once

namespace help {

class ScrollBarModel {
public:
    enum class Part { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

    static constexpr int kMinThumb = 10;

    // The bar's length in pixels and the length of each arrow button.
    void setGeometry(int length, int arrow);
    // The content's length and the page's, in the unit of positions; the position is kept
    // within the new range.
    void setRange(int content, int page);
    // Returns whether the position changed; it is kept within 0 and maxPosition().
    bool setPosition(int position);

    int position() const { return position_; }
    int maxPosition() const;
    int page() const { return page_; }
    bool active() const { return maxPosition() > 0; }

    Part hitTest(int y) const;
    // The thumb's top and bottom (equal to the track's top when the bar is not active).
    int thumbTop() const;
    int thumbBottom() const;
    int trackTop() const { return arrow_; }
    int trackBottom() const;
    // The position that puts the thumb's top at `top`, for dragging.
    int positionForThumbTop(int top) const;

private:
    int thumbLength() const;

    int length_ = 0;
    int arrow_ = 0;
    int content_ = 0;
    int page_ = 0;
    int position_ = 0;
};

}  // namespace help
