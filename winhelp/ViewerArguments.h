// The viewer's command line: winhelp [-k KEYWORD] FILE [CONTEXT]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace help {

struct ViewerArguments {
    std::string file;
    std::optional<std::uint32_t> context;  // none: the contents topic
    std::optional<std::string> keyword;
};

constexpr const char* kViewerUsage = "winhelp [-k KEYWORD] FILE [CONTEXT]";

// The arguments from the command line's words, or what is wrong with them.
std::variant<ViewerArguments, std::string> parseViewerArguments(
    const std::vector<std::string>& words);

}  // namespace help
