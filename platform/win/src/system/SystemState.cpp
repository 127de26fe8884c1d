/*
 * Has each owner drop its state; documents got from profileFiles().read() are invalid afterwards.
 */
#include "system/SystemState.h"

#include "system/ProfileFiles.h"
#include "vandomar/DosPath.h"
#include "vandomar/PlatformRoot.h"

namespace sys {

void resetSystemState() {
    profileFiles().clear();
    forgetDosState();
    forgetPlatformRoot();
}

}  // namespace sys
