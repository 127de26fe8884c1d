#pragma once

#include "win/windows.h"

namespace setup {

// Registers "PelSetup", "GasMeter", "logo" and "DDEClient". On the platform every program has a
// class table of its own, so each running copy registers them; a class that is there already
// (registered by an earlier start in this process) is used as it is.
void registerWindowClasses(HINSTANCE instance);

}  // namespace setup
