#include "help/HelpFileSearch.h"

#include <unistd.h>

#include <climits>

#include "system/HostPath.h"
#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"

namespace helpengine {

namespace {

std::string_view lastName(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string inDosFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(name);
}

}  // namespace

std::optional<std::string> findHelpFile(std::string_view name, const std::string& programFolder) {
    std::string_view base = lastName(name);
    if (base.empty()) return std::nullopt;
    if (std::optional<std::string> found = helpFileName(name)) return found;
    for (const std::string& folder : {sys::currentDosDirectory(), sys::windowsDirectory()}) {
        if (std::optional<std::string> found = helpFileName(inDosFolder(folder, base)))
            return found;
    }
    if (programFolder.empty()) return std::nullopt;
    std::string host =
        sys::joinHostPath(programFolder, sys::findHostName(programFolder, std::string(base)));
    return helpFileName(sys::toDosPath(host));
}

std::string runningProgramFolder() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace helpengine
