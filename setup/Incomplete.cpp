/*
 * Collects failures in the shared state's notInstalled list and builds the closing warning from
 * it; an empty list is what counts as complete, so a failure nobody records goes unreported at the
 * end.
 */
#include "Incomplete.h"

#include <algorithm>

#include "SetupState.h"

namespace setup {

void recordNotInstalled(const std::string& what) { state().notInstalled.push_back(what); }

bool installationIsComplete() { return state().notInstalled.empty(); }

std::string incompleteText() {
    const std::vector<std::string>& failed = state().notInstalled;
    std::string text = "Warning - Installation is incomplete!\n\nNot installed:";
    // With 8 failures six are listed and "and 2 more" follows; with exactly 6 that last line is
    // left out.
    std::size_t listed = std::min(failed.size(), static_cast<std::size_t>(kListedFailures));
    for (std::size_t i = 0; i < listed; ++i) text += "\n" + failed[i];
    if (failed.size() > listed) {
        text += "\nand " + std::to_string(failed.size() - listed) + " more";
    }
    return text;
}

void reportIncomplete(HWND owner) {
    MessageBox(owner, incompleteText().c_str(), state().caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace setup
