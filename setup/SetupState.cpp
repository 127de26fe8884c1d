#include "SetupState.h"

namespace setup {

SetupState& state() {
    static SetupState instance;
    return instance;
}

}  // namespace setup
