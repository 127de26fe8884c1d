// Case of single-byte texts.
//
// Texts of programs are Windows-1252, so their case follows it (é and É are one letter). Host
// file names are usually UTF-8, whose bytes must not be folded as Windows-1252 letters: file
// names compare with the ASCII folding only.
#pragma once

#include <string>
#include <string_view>

namespace sys {

char ansiUpper(char c);
char ansiLower(char c);
std::string ansiFold(std::string_view text);  // lower case, for keys of maps
bool ansiEqualsIgnoringCase(std::string_view a, std::string_view b);

char asciiLower(char c);
bool asciiEqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace sys
