// Takes a headless run's input from a script, one command a line (see platform/win/README.md).
//
// Commands are read one at a time, only when the program waits for input or finds its queue
// empty, so a script can be a pipe that a driver program writes while it reads what `dump`
// and `expect` print. A command that is malformed or finds nothing to act on ends the run
// with exit code 3 and a message naming the script line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

class HeadlessBackend;

class ScriptRunner {
public:
    ScriptRunner(HeadlessBackend& backend, const std::string& path);

    // The program waits; `timeoutMs` is the time to its next timer (-1: none).
    void step(int timeoutMs);
    // The program found its queue empty; the clock has moved on 1 ms.
    void idle();
    bool finished() const { return finished_; }

    // Runs one command line; false with `error` set when it fails. Public for tests.
    bool execute(const std::string& line, std::string& error);

private:
    bool nextLine(std::string& line);
    void fail(const std::string& message);
    bool runCommand(const std::string& command, const std::string& rest, std::string& error);
    HWND activeWindow(std::string& error);

    HeadlessBackend& backend_;
    std::string path_;
    std::ifstream in_;
    int lineNumber_ = 0;
    bool finished_ = false;
    std::uint64_t waitRemaining_ = 0;
    bool producedInput_ = false;
};

}  // namespace win
