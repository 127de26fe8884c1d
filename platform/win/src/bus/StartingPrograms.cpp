#include "bus/StartingPrograms.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    std::ifstream in("/proc/uptime");
    double seconds = 0;
    in >> seconds;
    return seconds;
}

// The living children of this process younger than kStartWaitMs, from /proc.
std::vector<Child> youngChildren() {
    std::vector<Child> children;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return children;
    const pid_t self = ::getpid();
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double now = uptimeSeconds();
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // The name in parentheses may hold blanks and parentheses; the fields follow the last ')'.
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        unsigned long long started = 0;
        int fields = std::sscanf(line.c_str() + close + 1,
                                 " %c %ld %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d "
                                 "%*d %*d %*d %llu",
                                 &state, &parent, &started);
        if (fields != 3 || parent != self || state == 'Z' || state == 'X') continue;
        double ageMs = (now - static_cast<double>(started) / ticks) * 1000.0;
        if (ageMs < kStartWaitMs) children.push_back(Child{static_cast<pid_t>(pid), ageMs});
    }
    ::closedir(proc);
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
        for (const Child& child : youngChildren()) waiting = waiting || mustWaitFor(child.pid, child.ageMs);
        if (!waiting || Clock::now() >= deadline) return;
        bus.waitForArrival(std::chrono::milliseconds(10));
    }
}

StartingPrograms& startingPrograms() {
    static StartingPrograms programs;
    return programs;
}

}  // namespace bus
