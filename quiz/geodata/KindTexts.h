// The kind texts of the item classes: the only run-time type information the quiz uses. A
// finished item's kind is the keyword of the record it was read from; "Undefined", "Area" and
// "City" belong to the classes in between and never reach a finished item. Comparisons with
// them are whole and case-sensitive.
#pragma once

#include <string>

namespace kindText {

inline const std::string undefined = "Undefined";
inline const std::string area = "Area";
inline const std::string stateArea = "StateArea";
inline const std::string waterArea = "WaterArea";
inline const std::string city = "City";
inline const std::string capitalCity = "CapitalCity";
inline const std::string largestCity = "LargestCity";

}  // namespace kindText
