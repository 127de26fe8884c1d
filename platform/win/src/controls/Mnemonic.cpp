#include "controls/Mnemonic.h"

#include "system/AnsiCase.h"

namespace controls {

char mnemonicOf(std::string_view label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return sys::ansiLower(label[i + 1]);
    }
    return 0;
}

bool matchesMnemonic(std::string_view label, char typed) {
    char mnemonic = mnemonicOf(label);
    return mnemonic != 0 && mnemonic == sys::ansiLower(typed);
}

}  // namespace controls
