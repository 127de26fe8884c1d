// Folders of a test's own for everything a program of ours reads or writes: the platform root
// (WIN_ROOT), the runtime folder where the bus lives (XDG_RUNTIME_DIR), and the data and config
// folders of the desktop's menus (XDG_DATA_HOME, XDG_CONFIG_HOME). The variables are set for
// the test and every program it starts, and put back afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace e2e {

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& folder() const { return folder_; }
    std::string root() const { return folder_ + "/root"; }
    std::string runtime() const { return folder_ + "/run"; }
    std::string data() const { return folder_ + "/data"; }
    std::string config() const { return folder_ + "/config"; }
    std::string busFolder() const { return runtime() + "/vandomar-bus"; }
    // The host path of C:\WINDOWS (the Windows directory).
    std::string windowsFolder() const { return root() + "/drive_c/WINDOWS"; }

private:
    void set(const char* name, const std::string& value);

    std::string folder_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace e2e
