// Start-up benchmark: how long a program takes from being started to its first frame on the
// display, and how much memory it holds at its peak.
//
//   bench-first-frame RUNS PROGRAM...
//
// Runs each program RUNS times, the programs taking turns so that they meet the same machine
// (in the opposite order every other turn),
// with WIN_TRACE_FIRST_FRAME (the program writes "first-frame-ns=N", N on the monotonic clock,
// to its standard error when its first complete frame has been shown) and
// WIN_EXIT_AFTER_FIRST_FRAME set. Prints a row per program and measure: the median and the
// range; then, for every program after the first, the ratio of each measure to the first
// program's in the same turn, the first program being the yardstick.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTable.h"

extern char** environ;

namespace {

struct Sample {
    double ms = 0;
    double peakMb = 0;
};

std::vector<char*> environmentWithTracing() {
    static char trace[] = "WIN_TRACE_FIRST_FRAME=1";
    static char exitAfter[] = "WIN_EXIT_AFTER_FIRST_FRAME=1";
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    env.push_back(trace);
    env.push_back(exitAfter);
    env.push_back(nullptr);
    return env;
}

// Runs `program` once; false (with the reason on standard error) when it did not show a frame.
bool runOnce(const std::string& program, Sample& sample) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("bench-first-frame: pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> env = environmentWithTracing();
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};

    auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.data(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "bench-first-frame: cannot start %s: %s\n", program.c_str(),
                     std::strerror(spawned));
        close(pipeFds[0]);
        return false;
    }

    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    std::size_t at = output.find("first-frame-ns=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "bench-first-frame: %s showed no frame (exit status %d):\n%s\n",
                     program.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.c_str());
        return false;
    }
    long long shownNs = std::atoll(output.c_str() + at + std::strlen("first-frame-ns="));
    long long startedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    sample.ms = static_cast<double>(shownNs - startedNs) / 1e6;
    sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

std::string nameOf(const std::string& program) {
    return program.substr(program.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: bench-first-frame RUNS PROGRAM...\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<Sample>> samples(programs.size());
    // Every other turn goes the other way round, so that a machine getting busier or quieter
    // through a turn weighs on no program more than on another.
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            std::size_t p = run % 2 == 0 ? i : programs.size() - 1 - i;
            Sample sample;
            if (!runOnce(programs[p], sample)) return 1;
            samples[p].push_back(sample);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::string name = nameOf(programs[p]);
        std::vector<double> ms, mb;
        for (const Sample& s : samples[p]) {
            ms.push_back(s.ms);
            mb.push_back(s.peakMb);
        }
        bench::printRow(name + ": start to first frame (" + std::to_string(runs) + " runs)",
                        bench::Stats::of(ms), "ms");
        bench::printRow(name + ": peak memory (VmHWM)", bench::Stats::of(mb), "MB");
    }
    const std::string yardstick = nameOf(programs[0]);
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> ms, mb;
        for (int run = 0; run < runs; ++run) {
            ms.push_back(samples[p][run].ms / samples[0][run].ms);
            mb.push_back(samples[p][run].peakMb / samples[0][run].peakMb);
        }
        bench::printRow(nameOf(programs[p]) + " / " + yardstick + ": first frame",
                        bench::Stats::of(ms), "x");
        bench::printRow(nameOf(programs[p]) + " / " + yardstick + ": peak memory",
                        bench::Stats::of(mb), "x");
    }
    return 0;
}
