// The records of the data file, as its reader hands them on: what an area or city item is
// built from. A record's kind is its keyword, which also becomes the item's kind text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geodata/Run.h"
#include "geodata/ValueArray.h"

enum class RecordKind : std::int16_t { StateArea, WaterArea, CapitalCity, LargestCity };

constexpr std::int16_t regionRunCapacity = 75;
constexpr std::int16_t cityCandidateCapacity = 5;

// "StateArea", "WaterArea", "CapitalCity" or "LargestCity".
const char* keywordText(RecordKind kind);
// The kind whose keyword the whole line is, exactly; none for any other line.
std::optional<RecordKind> keywordKind(std::string_view line);
bool isAreaKind(RecordKind kind);

struct AreaRecord {
    explicit AreaRecord(RecordKind kind) : kind(kind) {}

    RecordKind kind;
    std::string name;
    ValueArray<Run> runs{regionRunCapacity};  // in file order
};

struct CityRecord {
    explicit CityRecord(RecordKind kind) : kind(kind) {}

    RecordKind kind;
    std::string name;
    std::string answer;
    // The answer first, then the candidate lines in file order.
    ValueArray<std::string> candidates{cityCandidateCapacity};
};
