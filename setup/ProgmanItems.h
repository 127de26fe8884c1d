#pragma once

#include "win/windows.h"

namespace setup {

// Creates the script's Program Manager group and its items (exec, description and icon 1, 2,
// ... up to 19) over DDE. Returns the answer to the last item command (1 carried out, 0 refused
// or no Program Manager), 1 when no item was sent, 0 when the conversation could not be begun.
WORD CreateProgmanItems(HINSTANCE instance, LPCSTR destDir, LPCSTR scriptPath);

}  // namespace setup
