// The end of an installation that did not do all it set out to: what failed is recorded as it
// fails, and the end says so instead of reporting a complete installation.
#pragma once

#include <string>

#include "win/windows.h"

namespace setup {

// Records that `what` (a file's path, "group NAME", "item TITLE", ...) was not installed.
void recordNotInstalled(const std::string& what);
bool installationIsComplete();

// "Warning - Installation is incomplete!" with what was not installed on the lines below it,
// the first kListedFailures of it and the count of the rest.
constexpr int kListedFailures = 6;
std::string incompleteText();
void reportIncomplete(HWND owner);

}  // namespace setup
