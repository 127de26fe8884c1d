// The four kinds of question, each with an include flag in the question set: where a state
// lies, where a lake or river lies, a state's capital, a state's largest city. An item's
// category is the one whose kind text its kind is, exactly; an item of any other kind belongs to
// none, is never asked and never counted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class QuestionCategory : std::int16_t { StateArea, WaterArea, CapitalCity, LargestCity };

std::optional<QuestionCategory> categoryOfKind(const std::string& kind);
