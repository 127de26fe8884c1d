#include "HelpNavigator.h"

#include <algorithm>

namespace help {

void HelpNavigator::show(std::uint32_t context) {
    if (current_ && *current_ != context) backList_.push_back(*current_);
    current_ = context;
    remember(context);
}

std::optional<std::uint32_t> HelpNavigator::back() {
    if (backList_.empty()) return std::nullopt;
    current_ = backList_.back();
    backList_.pop_back();
    remember(*current_);
    return current_;
}

void HelpNavigator::remember(std::uint32_t context) {
    std::erase(history_, context);
    history_.insert(history_.begin(), context);
}

}  // namespace help
