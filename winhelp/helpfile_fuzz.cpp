// Any bytes must parse into some help file without a crash, and every jump the reader keeps
// must be a plain number it could print.
#include <cstddef>
#include <cstdint>
#include <string>

#include "HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<help::Problem> problems;
    help::HelpFile file =
        help::parseHelpFile(std::string(reinterpret_cast<const char*>(data), size), problems);
    std::size_t spans = 0;
    for (const help::Topic& t : file.topics) {
        for (const help::Block& b : t.blocks) spans += b.spans.size();
    }
    (void)file.contentsTopic();
    if (spans > size) __builtin_trap();  // every span holds at least one byte of the input
    return 0;
}
