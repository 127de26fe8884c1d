// Feeds arbitrary bytes to the reader of the commands a viewer gets from other programs. Every
// command it accepts must write out again as text that reads back as the same command.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vandomar/HelpProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<helpengine::HelpRequest> request = helpengine::parseCommand(text);
    if (!request) return 0;
    if (helpengine::parseCommand(helpengine::commandText(*request)) != request) std::abort();
    return 0;
}
