#include "geodata/DataRecords.h"

#include <array>

namespace {

constexpr std::array<RecordKind, 4> allKinds = {RecordKind::StateArea, RecordKind::WaterArea,
                                                RecordKind::CapitalCity, RecordKind::LargestCity};

}  // namespace

const char* keywordText(RecordKind kind) {
    switch (kind) {
        case RecordKind::StateArea: return "StateArea";
        case RecordKind::WaterArea: return "WaterArea";
        case RecordKind::CapitalCity: return "CapitalCity";
        case RecordKind::LargestCity: return "LargestCity";
    }
    return "";
}

std::optional<RecordKind> keywordKind(std::string_view line) {
    for (RecordKind kind : allKinds) {
        if (line == keywordText(kind)) return kind;
    }
    return std::nullopt;
}

bool isAreaKind(RecordKind kind) {
    return kind == RecordKind::StateArea || kind == RecordKind::WaterArea;
}
