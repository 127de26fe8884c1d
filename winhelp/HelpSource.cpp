#include "HelpSource.h"

#include <optional>

#include "help/HelpProtocol.h"
#include "system/DosPath.h"
#include "win/kernel.h"

namespace help {

namespace {

constexpr UINT kChunk = 32768;

std::optional<std::string> readAll(const std::string& dosPath) {
    HFILE file = _lopen(dosPath.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    if (file == HFILE_ERROR) return std::nullopt;
    std::string text;
    char buffer[kChunk];
    for (;;) {
        UINT n = _lread(file, buffer, kChunk);
        if (n == static_cast<UINT>(HFILE_ERROR)) {
            _lclose(file);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, n);
    }
    _lclose(file);
    return text;
}

}  // namespace

std::variant<LoadedHelp, std::string> loadHelp(const std::string& path) {
    std::optional<std::string> name = helpengine::helpFileName(path);
    if (!name && !path.empty() && path.front() == '/') name = helpengine::helpFileName(sys::toDosPath(path));
    if (!name) return "Cannot find the help file " + path + ".";
    std::optional<std::string> text = readAll(*name);
    if (!text) return "Cannot read the help file " + *name + ".";
    LoadedHelp loaded;
    loaded.file = parseHelpFile(*text, loaded.problems);
    loaded.name = *name;
    if (loaded.file.topics.empty()) return "The help file " + *name + " has no topic that can be shown.";
    return loaded;
}

}  // namespace help
