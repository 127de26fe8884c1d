#include "questions/QuestionCategory.h"

#include "geodata/KindTexts.h"

std::optional<QuestionCategory> categoryOfKind(const std::string& kind) {
    if (kind == kindText::stateArea) return QuestionCategory::StateArea;
    if (kind == kindText::waterArea) return QuestionCategory::WaterArea;
    if (kind == kindText::capitalCity) return QuestionCategory::CapitalCity;
    if (kind == kindText::largestCity) return QuestionCategory::LargestCity;
    return std::nullopt;
}
