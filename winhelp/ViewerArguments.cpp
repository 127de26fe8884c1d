#include "ViewerArguments.h"

#include <charconv>

namespace help {

std::variant<ViewerArguments, std::string> parseViewerArguments(
    const std::vector<std::string>& words) {
    ViewerArguments arguments;
    std::size_t i = 0;
    if (i < words.size() && words[i] == "-k") {
        if (i + 1 >= words.size() || words[i + 1].empty()) return std::string("-k needs a keyword");
        arguments.keyword = words[i + 1];
        i += 2;
    }
    if (i >= words.size() || words[i].empty()) return std::string("no help file is named");
    arguments.file = words[i++];
    if (i < words.size()) {
        const std::string& text = words[i++];
        std::uint32_t context = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), context);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return "the context \"" + text + "\" is not a number from 0 to 4294967295";
        }
        if (arguments.keyword) return std::string("a keyword and a context cannot both be given");
        arguments.context = context;
    }
    if (i < words.size()) return "\"" + words[i] + "\" is one argument too many";
    return arguments;
}

}  // namespace help
