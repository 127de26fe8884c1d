// The process-wide state of the system services as one thing to reset.
#pragma once

namespace sys {

// Forgets the platform root, the drives, the current directories and the cached ini files, so
// that the next call reads WIN_ROOT, platform.ini and the host's current directory again. For
// tests, which give each case a root of its own.
void resetSystemState();

}  // namespace sys
