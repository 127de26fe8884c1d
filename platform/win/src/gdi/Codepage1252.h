// Texts are single-byte Windows-1252; glyphs are looked up by Unicode.
#pragma once

namespace gdi {

// The character a byte stands for; 0 for the bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) and for control characters, which have no glyph.
char32_t unicodeOf1252(unsigned char byte);

}  // namespace gdi
