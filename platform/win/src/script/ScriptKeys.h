// Key names of scripted runs: "Enter", "Shift+Tab", "Ctrl+A", "F5", "x".
#pragma once

#include <string>

#include "win/types.h"

namespace win {

struct ScriptKey {
    WPARAM virtualKey = 0;
    unsigned modifiers = 0;
    std::string text;  // what the key types, if anything
};

// False when `name` is not a key this platform knows.
bool parseScriptKey(const std::string& name, ScriptKey& key);

// Every key name parseScriptKey takes, written out for a message: "Enter, Escape, ..., F1 to
// F12 or one character, with Shift+, Ctrl+ or Alt+ in front".
std::string scriptKeyNames();

}  // namespace win
