// Where the reader has been: the topic on show, the way back, and the history.
//
// Showing a topic puts the one on show on the back list; Back takes the last of it. The
// history lists every topic shown, the latest first, each once. A plain class, apart from any
// window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace help {

class HelpNavigator {
public:
    // Shows `context`; showing the topic already on show changes nothing but the history.
    void show(std::uint32_t context);
    // Goes back to the topic shown before the current one; nullopt (nothing changes) when
    // there is none.
    std::optional<std::uint32_t> back();

    bool canGoBack() const { return !backList_.empty(); }
    std::optional<std::uint32_t> current() const { return current_; }
    const std::vector<std::uint32_t>& history() const { return history_; }

private:
    void remember(std::uint32_t context);

    std::optional<std::uint32_t> current_;
    std::vector<std::uint32_t> backList_;
    std::vector<std::uint32_t> history_;
};

}  // namespace help
