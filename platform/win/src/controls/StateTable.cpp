#include "controls/StateTable.h"

namespace controls {

namespace detail {
std::vector<std::function<void()>>& stateTableClearers() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}
}  // namespace detail

void forgetAllControlStates() {
    for (auto& clear : detail::stateTableClearers()) clear();
}

}  // namespace controls
