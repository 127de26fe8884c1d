#include "vandomar/PlatformRoot.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "system/HostPath.h"

namespace sys {

namespace {

std::optional<std::string>& cachedRoot() {
    static std::optional<std::string> root;
    return root;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

std::string chooseRoot() {
    const char* root = std::getenv("WIN_ROOT");
    if (root != nullptr && root[0] != '\0') return normalHostPath(root);
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data != nullptr && data[0] == '/' ? data : homeFolder() + "/.local/share";
    return normalHostPath(base + "/vandomar/root");
}

}  // namespace

const std::string& platformRoot() {
    auto& root = cachedRoot();
    if (!root) {
        root = chooseRoot();
        if (!makeHostFolders(*root)) {
            reportSetupProblem("cannot create the platform root " + *root +
                               " (set WIN_ROOT to a folder that can be written)");
        }
    }
    return *root;
}

std::string platformSettingsPath() { return joinHostPath(platformRoot(), "platform.ini"); }

void reportSetupProblem(const std::string& message) {
    std::fprintf(stderr, "vandomar: %s\n", message.c_str());
}

void forgetPlatformRoot() { cachedRoot().reset(); }

}  // namespace sys
