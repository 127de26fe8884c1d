/*
 * Drops the ini cache, DOS state and platform root in one call.
 */
#include "system/SystemState.h"

#include "system/DosPath.h"
#include "system/PlatformRoot.h"
#include "system/ProfileFiles.h"

namespace sys {

void resetSystemState() {
    profileFiles().clear();
    forgetDosState();
    forgetPlatformRoot();
}

}  // namespace sys
