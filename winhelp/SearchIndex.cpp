#include "SearchIndex.h"

#include <algorithm>
#include <cctype>

namespace help {

namespace {

// Lower case in Windows-1252, the help file's character set.
char lower(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x80) return static_cast<char>(std::tolower(u));
    if ((u >= 0xC0 && u <= 0xDE && u != 0xD7) || u == 0x8A || u == 0x8C || u == 0x8E) {
        return static_cast<char>(u + (u >= 0xC0 ? 0x20 : 0x10));
    }
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool isWordCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x80) return std::isalnum(u) != 0;
    return lower(c) != c || (u >= 0xDF && u != 0xF7) || u == 0x9A || u == 0x9C || u == 0x9E;
}

// The words of `text` in lower case: runs of letters and digits.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (isWordCharacter(c)) {
            word += lower(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool beginsAWord(const std::vector<std::string>& words, const std::string& typed) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return word.compare(0, typed.size(), typed) == 0;
    });
}

}  // namespace

SearchIndex::SearchIndex(const HelpFile& file) {
    for (const Topic& topic : file.topics) {
        entries_.push_back(SearchEntry{topic.title, topic.context, topic.title, true});
        for (const std::string& keyword : topic.keywords) {
            entries_.push_back(SearchEntry{keyword, topic.context, topic.title, false});
        }
    }
    auto key = [](const SearchEntry& e) {
        return std::make_pair(lowerCase(e.text), lowerCase(e.topicTitle));
    };
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const SearchEntry& a, const SearchEntry& b) { return key(a) < key(b); });
    // A keyword that repeats its topic's title, or a keyword given twice, is listed once; the
    // order puts such pairs side by side.
    std::vector<SearchEntry> unique;
    for (SearchEntry& entry : entries_) {
        if (!unique.empty() && unique.back().context == entry.context &&
            lowerCase(unique.back().text) == lowerCase(entry.text)) {
            unique.back().isTitle = unique.back().isTitle || entry.isTitle;
        } else {
            unique.push_back(std::move(entry));
        }
    }
    entries_ = std::move(unique);
    for (const SearchEntry& entry : entries_) words_.push_back(wordsOf(entry.text));
}

std::vector<std::size_t> SearchIndex::narrow(std::string_view typed) const {
    std::vector<std::string> wanted = wordsOf(typed);
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        bool all = std::all_of(wanted.begin(), wanted.end(),
                               [&](const std::string& w) { return beginsAWord(words_[i], w); });
        if (all) kept.push_back(i);
    }
    return kept;
}

std::optional<std::uint32_t> SearchIndex::topicOfKeyword(std::string_view keyword) const {
    std::string wanted = lowerCase(keyword);
    for (const SearchEntry& entry : entries_) {
        if (lowerCase(entry.text) == wanted) return entry.context;
    }
    return std::nullopt;
}

}  // namespace help
