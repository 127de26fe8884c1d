#include "GroupLayout.h"

#include <algorithm>

namespace progman {

namespace {

RECT rect(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void GroupLayout::arrange(const ProgramGroups& groups, int clientWidth) {
    frames_.clear();
    counts_.clear();
    int inner = std::max(kCellWidth, clientWidth - 2 * kMargin - 2);
    columns_ = std::max(1, inner / kCellWidth);
    int width = std::max(clientWidth - 2 * kMargin, kCellWidth + 2);
    int y = kMargin;
    for (const ProgramGroup& group : groups.groups()) {
        int count = static_cast<int>(group.items.size());
        int rows = std::max(1, (count + columns_ - 1) / columns_);
        int h = kCaption + rows * kCellHeight + 2;
        frames_.push_back(rect(kMargin, y, kMargin + width, y + h));
        counts_.push_back(count);
        y += h + kMargin;
    }
    height_ = y;
}

RECT GroupLayout::caption(int group) const {
    RECT f = frames_[group];
    return rect(f.left, f.top, f.right, f.top + kCaption);
}

RECT GroupLayout::cell(ItemRef item) const {
    RECT f = frames_[item.group];
    int column = item.item % columns_;
    int row = item.item / columns_;
    int left = f.left + 1 + column * kCellWidth;
    int top = f.top + kCaption + row * kCellHeight;
    return rect(left, top, left + kCellWidth, top + kCellHeight);
}

RECT GroupLayout::icon(ItemRef item) const {
    RECT c = cell(item);
    int left = c.left + (kCellWidth - kIcon) / 2;
    return rect(left, c.top + 6, left + kIcon, c.top + 6 + kIcon);
}

RECT GroupLayout::label(ItemRef item) const {
    RECT c = cell(item);
    return rect(c.left + 2, c.top + 6 + kIcon + 3, c.right - 2, c.bottom - 1);
}

std::optional<ItemRef> GroupLayout::itemAt(POINT point) const {
    for (int g = 0; g < static_cast<int>(frames_.size()); ++g) {
        if (!inside(frames_[g], point)) continue;
        for (int i = 0; i < counts_[g]; ++i) {
            if (inside(cell(ItemRef{g, i}), point)) return ItemRef{g, i};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> GroupLayout::captionAt(POINT point) const {
    for (int g = 0; g < static_cast<int>(frames_.size()); ++g) {
        if (inside(caption(g), point)) return g;
    }
    return std::nullopt;
}

ItemRef GroupLayout::step(ItemRef from, int dx, int dy) const {
    if (from.group < 0 || from.group >= static_cast<int>(counts_.size()) ||
        counts_[from.group] == 0)
        return from;
    int count = counts_[from.group];
    int next = from.item + dx + dy * columns_;
    if (next < 0 || next >= count) return from;
    return ItemRef{from.group, next};
}

}  // namespace progman
