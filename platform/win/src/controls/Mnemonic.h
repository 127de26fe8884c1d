// The mnemonic of a label: the character after a single '&' ("&Ok" is O; "&&" is a literal '&').
#pragma once

#include <string_view>

namespace controls {

// The mnemonic, lower-cased, or 0 when the label has none.
char mnemonicOf(std::string_view label);
bool matchesMnemonic(std::string_view label, char typed);

}  // namespace controls
