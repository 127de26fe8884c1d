// The platform root: the host folder that holds the C: drive (drive_c/) and the platform's own
// settings (platform.ini: [drives] maps further drive letters, [tools] records where the
// platform's programs are).
//
// It is WIN_ROOT when set, else $XDG_DATA_HOME/vandomar/root, else ~/.local/share/vandomar/root,
// read on first use (and again after resetSystemState) and created then.
#pragma once

#include <string>

namespace sys {

const std::string& platformRoot();
std::string platformSettingsPath();  // <root>/platform.ini

// Makes the next platformRoot() read the environment again (see resetSystemState).
void forgetPlatformRoot();

// Reports a problem with the platform's own set-up (a root that cannot be made, a bad line in
// platform.ini) on standard error; programs go on with what works.
void reportSetupProblem(const std::string& message);

}  // namespace sys
