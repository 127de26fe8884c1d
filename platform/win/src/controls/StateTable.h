// The per-window state of the standard controls, kept beside the window manager's records.
//
// A control makes its state on WM_NCCREATE (replacing whatever an earlier window with the same
// handle left) and drops it on WM_NCDESTROY. A fresh window system starts with every table
// empty (forgetAllControlStates), since its windows are all new.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "win/types.h"

namespace controls {

void forgetAllControlStates();

namespace detail {
std::vector<std::function<void()>>& stateTableClearers();
}

template <typename State>
class StateTable {
public:
    StateTable() {
        detail::stateTableClearers().push_back([this] { states_.clear(); });
    }

    State& create(HWND hwnd) {
        auto& slot = states_[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    State* find(HWND hwnd) const {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    void erase(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<State>> states_;
};

}  // namespace controls
