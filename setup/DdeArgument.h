// One argument of a Program Manager command, written so that its parser reads it back exactly
// and it can never end the command or begin another.
//
// Program Manager reads an argument in double quotes up to the next quote, commas,
// parentheses and brackets included; there is no way to write a quote inside one. An argument
// without quotes may hold a quote but no comma, parenthesis or bracket, and loses the blanks
// around it. So every argument goes in quotes, except one holding a quote, which goes as it is
// when it can, and otherwise cannot be carried at all.
#pragma once

#include <optional>
#include <string>

namespace setup {

// The argument as it is to stand in the command; nullopt when no writing of it is read back
// as `value`.
std::optional<std::string> ddeArgument(const std::string& value);

}  // namespace setup
