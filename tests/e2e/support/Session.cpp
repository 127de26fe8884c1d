#include "Session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace e2e {

Session::Session() {
    char pattern[] = "/tmp/vandomar-e2e-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    for (const std::string& sub : {root(), runtime(), data(), config()}) ::mkdir(sub.c_str(), 0700);
    set("WIN_ROOT", root());
    set("XDG_RUNTIME_DIR", runtime());
    set("XDG_DATA_HOME", data());
    set("XDG_CONFIG_HOME", config());
    set("WIN_BACKEND", "headless");
}

Session::~Session() {
    for (auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void Session::set(const char* name, const std::string& value) {
    if (!saved_.count(name)) {
        const char* old = std::getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    ::setenv(name, value.c_str(), 1);
}

}  // namespace e2e
