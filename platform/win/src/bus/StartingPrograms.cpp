#include "bus/StartingPrograms.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bus/Bus.h"

namespace bus {

namespace {

struct Child {
    pid_t pid = 0;
    double ageMs = 0;
};

double uptimeSeconds() {
    char text[64] = {};
    int fd = ::open("/proc/uptime", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    [[maybe_unused]] ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return std::strtod(text, nullptr);
}

// The parent, state and start time (clock ticks after boot) of process `pid`, from its stat
// line; false when it has gone. The name in parentheses may hold blanks and parentheses, so
// the fields are counted from the last ')'.
bool processStat(const char* pid, long& parent, char& state, unsigned long long& started) {
    std::string path = std::string("/proc/") + pid + "/stat";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char line[1024];
    ssize_t n = ::read(fd, line, sizeof line - 1);
    ::close(fd);
    if (n <= 0) return false;
    line[n] = '\0';
    const char* close = std::strrchr(line, ')');
    if (!close) return false;
    return std::sscanf(
               close + 1,
               " %c %ld %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
               &state, &parent, &started) == 3;
}

// The process ids of this process's children: from /proc/self/task/*/children where the
// system keeps that list, else from every process's parent in /proc (much slower).
std::vector<std::string> childIds() {
    std::vector<std::string> ids;
    DIR* tasks = ::opendir("/proc/self/task");
    bool listed = tasks != nullptr;
    while (tasks && listed) {
        dirent* task = ::readdir(tasks);
        if (!task) break;
        if (task->d_name[0] == '.') continue;
        std::string path = std::string("/proc/self/task/") + task->d_name + "/children";
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            listed = false;
            break;
        }
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        for (std::size_t at = 0;
             (at = text.find_first_of("0123456789", at)) != std::string::npos;) {
            std::size_t end = text.find(' ', at);
            ids.push_back(text.substr(at, end - at));
            at = end;
        }
    }
    if (tasks) ::closedir(tasks);
    if (listed) return ids;

    ids.clear();
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return ids;
    const pid_t self = ::getpid();
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        std::strtol(entry->d_name, &end, 10);
        long parent = 0;
        char state = 0;
        unsigned long long started = 0;
        if (end == entry->d_name || *end != '\0') continue;
        if (processStat(entry->d_name, parent, state, started) && parent == self)
            ids.emplace_back(entry->d_name);
    }
    ::closedir(proc);
    return ids;
}

// The living children of this process younger than kStartWaitMs.
std::vector<Child> youngChildren() {
    std::vector<Child> children;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double now = uptimeSeconds();
    for (const std::string& id : childIds()) {
        long parent = 0;
        char state = 0;
        unsigned long long started = 0;
        if (!processStat(id.c_str(), parent, state, started) || state == 'Z' || state == 'X')
            continue;
        double ageMs = (now - static_cast<double>(started) / ticks) * 1000.0;
        if (ageMs < kStartWaitMs)
            children.push_back(Child{static_cast<pid_t>(std::atol(id.c_str())), ageMs});
    }
    return children;
}

}  // namespace

bool StartingPrograms::mustWaitFor(pid_t child, double ageMs) const {
    auto it = states_.find(child);
    if (it == states_.end()) return ageMs < kAnnounceWaitMs;
    return it->second == State::Starting;
}

void StartingPrograms::awaitChildren(Bus& bus) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStartWaitMs);
    for (;;) {
        bus.deliverIncoming();
        bool waiting = false;
        for (const Child& child : youngChildren())
            waiting = waiting || mustWaitFor(child.pid, child.ageMs);
        if (!waiting || Clock::now() >= deadline) return;
        bus.waitForArrival(std::chrono::milliseconds(10));
    }
}

StartingPrograms& startingPrograms() {
    static StartingPrograms programs;
    return programs;
}

}  // namespace bus
