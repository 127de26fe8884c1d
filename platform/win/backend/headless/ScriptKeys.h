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

}  // namespace win
