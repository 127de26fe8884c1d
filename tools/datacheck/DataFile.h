// Reading "Terlix.dat" the way the quiz reads it: records of the four
// keywords, line limits, brace groups of four integers, "." ending a city's
// candidates. What the quiz would skip silently is recorded here as a note, so
// that the check can point at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datacheck {

struct Run {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Run&, const Run&) = default;
};

struct AreaRecord {
    std::string kind;  // "StateArea" or "WaterArea"
    std::string name;
    std::vector<Run> runs;
    int line = 0;  // line number of the keyword
};

struct CityRecord {
    std::string kind;  // "CapitalCity" or "LargestCity"
    std::string name;
    std::vector<std::string> candidates;  // the answer first
    int line = 0;
};

struct Note {
    int line = 0;
    std::string text;
};

struct DataFile {
    std::vector<AreaRecord> areas;
    std::vector<CityRecord> cities;
    std::vector<Note> notes;  // skipped lines and records cut short
};

// Longest texts one line read takes.
inline constexpr std::size_t kKeywordLineLimit = 198;
inline constexpr std::size_t kTextLineLimit = 298;

// Parses the file's bytes as read in text mode.
DataFile parseDataFile(const std::string& bytes);

}  // namespace datacheck
