// Program Manager's execute commands: one or more bracketed commands, each a name and its
// arguments in parentheses, separated by commas.
//
//   [CreateGroup(Vandomar Quiz,vandomar.grp)][AddItem("C:\VANDOMAR\TERLIX.EXE",Vandomar,,0)]
//
// Blanks around a command, a name or an argument are not part of it. An argument in double
// quotes keeps everything up to the closing quote, commas and parentheses included; an
// argument that does not start with a quote may hold quotes but no comma, parenthesis or
// bracket. "[Name]" and "[Name()]" have no
// arguments; "[Name(,)]" has two empty ones. Anything else is an error that names the place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct DdeCommand {
    std::string name;
    std::vector<std::string> arguments;
    bool operator==(const DdeCommand&) const = default;
};

constexpr std::size_t kMaxArguments = 16;

// The commands of `text`; nullopt with `error` set when it does not follow the syntax.
std::optional<std::vector<DdeCommand>> parseDdeCommands(std::string_view text, std::string& error);

}  // namespace progman
