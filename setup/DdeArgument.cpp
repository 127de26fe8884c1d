/*
 * Chooses by the characters in the value whether it goes quoted, goes bare or is refused.
 */
#include "DdeArgument.h"

namespace setup {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::string> ddeArgument(const std::string& value) {
    if (value.find('"') == std::string::npos) return "\"" + value + "\"";
    if (value.find_first_of(",()[]") != std::string::npos) return std::nullopt;
    // The value holds a quote here, so it is not empty and front() and back() are defined.
    if (value.front() == '"' || blank(value.front()) || blank(value.back())) return std::nullopt;
    return value;
}

}  // namespace setup
