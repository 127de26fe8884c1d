#include "HelpSource.h"

#include <optional>
#include <string>

#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"
#include "win/kernel.h"

namespace help {

namespace {

constexpr UINT kChunk = 32768;

enum class Read { whole, failed, tooLarge };

Read readAll(const std::string& dosPath, std::string& text) {
    HFILE file = _lopen(dosPath.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    if (file == HFILE_ERROR) return Read::failed;
    char buffer[kChunk];
    Read result = Read::whole;
    for (;;) {
        UINT n = _lread(file, buffer, kChunk);
        if (n == static_cast<UINT>(HFILE_ERROR)) {
            result = Read::failed;
            break;
        }
        if (n == 0) break;
        if (text.size() + n > kLargestHelpFile) {
            result = Read::tooLarge;
            break;
        }
        text.append(buffer, n);
    }
    _lclose(file);
    return result;
}

}  // namespace

std::variant<LoadedHelp, std::string> loadHelp(const std::string& path) {
    std::optional<std::string> name = helpengine::helpFileName(path);
    if (!name && !path.empty() && path.front() == '/')
        name = helpengine::helpFileName(sys::toDosPath(path));
    if (!name) return "Cannot find the help file " + path + ".";
    std::string text;
    switch (readAll(*name, text)) {
        case Read::whole: break;
        case Read::failed: return "Cannot read the help file " + *name + ".";
        case Read::tooLarge:
            return "The help file " + *name + " is larger than " +
                   std::to_string(kLargestHelpFile / (1024 * 1024)) +
                   " MB, more than any help text; it is not read.";
    }
    LoadedHelp loaded;
    loaded.file = parseHelpFile(text, loaded.problems);
    loaded.name = *name;
    if (loaded.file.topics.empty())
        return "The help file " + *name + " has no topic that can be shown.";
    return loaded;
}

}  // namespace help
