// What the Search box lists: every keyword of every topic and every topic's title, in
// alphabetical order without regard to case, each pair of text and topic once.
//
// Narrowing keeps the entries in which every word typed begins a word of the entry (without
// regard to case), so "riv lak" keeps "Lake and river locations"; nothing typed keeps all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HelpFile.h"

namespace help {

struct SearchEntry {
    std::string text;
    std::uint32_t context = 0;
    std::string topicTitle;  // of the topic the entry leads to
    bool isTitle = false;    // the entry is that title itself
};

class SearchIndex {
public:
    explicit SearchIndex(const HelpFile& file);

    const std::vector<SearchEntry>& entries() const { return entries_; }
    // The entries that match `typed`, as indexes into entries(), in order.
    std::vector<std::size_t> narrow(std::string_view typed) const;
    // The topic of the first entry whose whole text is `keyword` (without regard to case).
    std::optional<std::uint32_t> topicOfKeyword(std::string_view keyword) const;

private:
    std::vector<SearchEntry> entries_;
    std::vector<std::vector<std::string>> words_;  // each entry's words in lower case
};

}  // namespace help
