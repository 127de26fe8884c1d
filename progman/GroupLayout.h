// Where the main window shows its groups: one frame per group, stacked from the top, each with
// a caption bar and its items in rows of cells (an icon above its title), as many to a row as
// the window is wide. Coordinates are the window's client coordinates before scrolling.
#pragma once

#include <optional>
#include <vector>

#include "ProgramGroups.h"
#include "win/types.h"

namespace progman {

struct ItemRef {
    int group = -1;
    int item = -1;
    bool operator==(const ItemRef&) const = default;
};

class GroupLayout {
public:
    static constexpr int kMargin = 8;
    static constexpr int kCaption = 20;
    static constexpr int kCellWidth = 88;
    static constexpr int kCellHeight = 70;
    static constexpr int kIcon = 32;

    void arrange(const ProgramGroups& groups, int clientWidth);

    int height() const { return height_; }  // of everything, margins included
    int columns() const { return columns_; }
    RECT frame(int group) const { return frames_[group]; }
    RECT caption(int group) const;
    RECT cell(ItemRef item) const;
    RECT icon(ItemRef item) const;   // kIcon x kIcon, centred at the top of the cell
    RECT label(ItemRef item) const;  // below the icon

    std::optional<ItemRef> itemAt(POINT point) const;
    std::optional<int> captionAt(POINT point) const;
    // The item a cursor key leads to from `from` (the next or previous one, or the one in the
    // row above or below, staying within the group).
    ItemRef step(ItemRef from, int dx, int dy) const;

private:
    std::vector<RECT> frames_;
    std::vector<int> counts_;
    int columns_ = 1;
    int height_ = 0;
};

}  // namespace progman
