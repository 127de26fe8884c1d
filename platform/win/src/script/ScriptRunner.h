// Takes a run's input from a script, one command a line (see platform/win/README.md; the
// commands are the table in script/ScriptCommands.h).
//
// Commands are read one at a time, only when the program waits for input or finds its queue
// empty, so a script can be a pipe that a driver program writes while it reads what `dump`
// and `expect` print. A command that is malformed or finds nothing to act on ends the run
// with exit code 3 and a message naming the script line. Any backend that implements
// InputTarget can be driven by one.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "win/types.h"
#include "wm/InputSource.h"

namespace win {

class ScriptRunner : public InputSource {
public:
    ScriptRunner(InputTarget& target, const std::string& path);

    void step(int timeoutMs) override;
    void idle() override;
    bool finished() const override { return finished_; }

    // Runs one command line; false with `error` set when it fails. Public for tests.
    bool execute(const std::string& line, std::string& error);

private:
    bool nextLine(std::string& line);
    void fail(const std::string& message);

    InputTarget& target_;
    std::string path_;
    std::ifstream in_;
    int lineNumber_ = 0;
    bool finished_ = false;
    std::uint64_t waitRemaining_ = 0;
    bool producedInput_ = false;
};

// The window scripted input goes to: the active window, or else the top-level window highest
// in the z-order that is shown; 0 when none is.
HWND scriptWindow();

}  // namespace win
