#include "ScrollBarModel.h"

#include <algorithm>

namespace help {

void ScrollBarModel::setGeometry(int length, int arrow) {
    length_ = std::max(0, length);
    arrow_ = std::clamp(arrow, 0, length_ / 2);
}

void ScrollBarModel::setRange(int content, int page) {
    content_ = std::max(0, content);
    page_ = std::max(0, page);
    setPosition(position_);
}

bool ScrollBarModel::setPosition(int position) {
    int kept = std::clamp(position, 0, maxPosition());
    if (kept == position_) return false;
    position_ = kept;
    return true;
}

int ScrollBarModel::maxPosition() const { return std::max(0, content_ - page_); }

int ScrollBarModel::trackBottom() const { return length_ - arrow_; }

int ScrollBarModel::thumbLength() const {
    int track = trackBottom() - trackTop();
    if (!active() || content_ == 0) return 0;
    int proportional = static_cast<int>(static_cast<long long>(track) * page_ / content_);
    return std::min(track, std::max(kMinThumb, proportional));
}

int ScrollBarModel::thumbTop() const {
    if (!active()) return trackTop();
    int travel = trackBottom() - trackTop() - thumbLength();
    return trackTop() +
           static_cast<int>(static_cast<long long>(travel) * position_ / maxPosition());
}

int ScrollBarModel::thumbBottom() const { return thumbTop() + thumbLength(); }

int ScrollBarModel::positionForThumbTop(int top) const {
    int travel = trackBottom() - trackTop() - thumbLength();
    if (!active() || travel <= 0) return 0;
    int offset = std::clamp(top - trackTop(), 0, travel);
    // Rounded, so that every position the thumb can show is reached.
    return static_cast<int>((static_cast<long long>(offset) * maxPosition() + travel / 2) / travel);
}

ScrollBarModel::Part ScrollBarModel::hitTest(int y) const {
    if (y < 0 || y >= length_) return Part::None;
    if (y < trackTop()) return active() ? Part::UpArrow : Part::None;
    if (y >= trackBottom()) return active() ? Part::DownArrow : Part::None;
    if (!active()) return Part::None;
    if (y < thumbTop()) return Part::PageUp;
    if (y < thumbBottom()) return Part::Thumb;
    return Part::PageDown;
}

}  // namespace help
