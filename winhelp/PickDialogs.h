// The Search and History boxes: modal dialogs over the viewer, each with a PickList.
//
// Search lists the keywords and titles of the file and narrows them as the user types; Show
// (or Enter, or a double click) goes to the selected entry's topic. History lists the topics
// seen, the latest first. Both answer the context chosen, or nothing when the user cancels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HelpFile.h"
#include "SearchIndex.h"
#include "win/user.h"

namespace help {

// Control ids of the two boxes.
constexpr int kSearchText = 201;
constexpr int kPickList = 202;

std::optional<std::uint32_t> runSearch(HINSTANCE instance, HWND owner, const SearchIndex& index,
                                       const std::string& typed = "");
std::optional<std::uint32_t> runHistory(HINSTANCE instance, HWND owner, const HelpFile& file,
                                        const std::vector<std::uint32_t>& history);

}  // namespace help
