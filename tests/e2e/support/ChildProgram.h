// A program a test starts and watches: its standard output comes through a pipe, and it can
// be stopped, continued, killed and waited for with a time limit. A child still running when
// the object goes is killed.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ChildProgram {
public:
    // Starts `program` with `arguments`, in `directory` when given; the environment is the
    // test's own. False (with the reason on standard error) when it cannot be started. Starting
    // again kills the program started before if it still runs, and forgets it.
    bool start(const std::string& program, const std::vector<std::string>& arguments = {},
               const std::string& directory = "");
    ~ChildProgram();

    pid_t pid() const { return pid_; }
    // The next line of its output without the line break; nullopt when none came within
    // `timeoutMs` or the output ended.
    std::optional<std::string> readLine(int timeoutMs);
    // Everything it has written so far and writes until it ends or `timeoutMs` passes.
    std::string readAll(int timeoutMs);
    void signal(int number);
    // The exit code (128 + n for a signal), nullopt when it did not end within `timeoutMs`.
    std::optional<int> wait(int timeoutMs);
    void kill();

private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::string pending_;
    bool ended_ = false;
    int exitCode_ = -1;
};

}  // namespace e2e
