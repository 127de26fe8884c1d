// Windows-1252, the programs' single-byte character set, to and from UTF-8, the desktop's.
//
// Every byte has a code point (the five bytes that 1252 leaves undefined map to the C1 controls
// of the same value), so 1252 -> UTF-8 -> 1252 gives back what went in. Going the other way,
// characters that 1252 cannot show and malformed UTF-8 are dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win::sdl {

char32_t codePointFromCp1252(unsigned char byte);
// The 1252 byte that shows `codePoint`, or nothing when 1252 has none.
std::optional<unsigned char> cp1252FromCodePoint(char32_t codePoint);

std::string utf8FromCp1252(std::string_view text);
std::string cp1252FromUtf8(std::string_view text);

}  // namespace win::sdl
