// Reading the help file the viewer was asked for.
//
// The file is named by a DOS path; a name that begins with "/" and is no DOS file is taken as
// a host path as well, as a Linux shell would give it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "HelpFile.h"

namespace help {

struct LoadedHelp {
    HelpFile file;
    std::vector<Problem> problems;
    std::string name;  // the file's name on the bus (helpFileName)
};

// The largest help file read. The parsed form takes tens of times the file's size, so a file
// far larger than any help text (a damaged or a hostile one) is refused rather than read.
constexpr std::size_t kLargestHelpFile = 4 * 1024 * 1024;

// The file read and parsed, or a message for the user that says why it cannot be shown.
std::variant<LoadedHelp, std::string> loadHelp(const std::string& path);

}  // namespace help
