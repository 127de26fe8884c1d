// The commands of scripted runs, one row each: the name, the usage, what the command does and
// the function that carries it out. The usage is what every error about the command's words
// quotes and what `help` prints, so the parser, the messages and the help say the same.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

class InputTarget;
struct InputEvent;
struct ScriptCommand;

// One command line being carried out: what the command reads, and what it leaves for the
// runner (time to let pass, the end of the script).
struct ScriptCall {
    const ScriptCommand& command;
    InputTarget& target;
    HWND window = 0;                 // the active window, 0 when none is open
    std::string rest;                // the line after the command's name, trimmed
    std::vector<std::string> words;  // `rest` cut at blanks
    std::uint64_t waitMs = 0;        // time the script lets pass before its next line
    bool finished = false;           // the script ends here
    bool producedInput = false;
    std::string error;

    void input(const InputEvent& event);
    // Fails with "<name> <problem>: <usage>".
    bool badUsage(const std::string& problem);
    bool fail(const std::string& message);
};

struct ScriptCommand {
    const char* name;
    const char* usage;  // "click X Y [right] [double]"
    const char* does;   // one line for `help`
    bool needsWindow;   // refused with "no window is open" before its words are read
    bool (*run)(ScriptCall& call);
};

std::span<const ScriptCommand> scriptCommands();
// Null when no command has that name.
const ScriptCommand* findScriptCommand(const std::string& name);
// The usage and purpose of every command, one a line.
std::string scriptHelp();

}  // namespace win
