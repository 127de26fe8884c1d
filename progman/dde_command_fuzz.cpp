// Program Manager's command parser on any text an execute may carry: it either finds commands
// or says why not, and what it finds has a name and at most kMaxArguments arguments.
#include <cstdlib>
#include <string>

#include "DdeCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto commands = progman::parseDdeCommands(text, error);
    if (!commands) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (commands->empty()) std::abort();
    for (const progman::DdeCommand& c : *commands) {
        if (c.name.empty() || c.arguments.size() > progman::kMaxArguments) std::abort();
    }
    return 0;
}
