// Where WinHelp finds a help file, in this order: the name as given (from the current
// directory when it is relative), then its last name in the current directory, in the Windows
// directory, and in the folder of the running program. A directory of the name is passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace helpengine {

// The help file's name (helpFileName) in the first place that holds it; nullopt when none does.
// `programFolder` is a host folder; runningProgramFolder() gives the calling program's.
std::optional<std::string> findHelpFile(std::string_view name, const std::string& programFolder);

// The host folder of this process's program file.
std::string runningProgramFolder();

}  // namespace helpengine
