// FreeType's calls, through the library loaded (natively) when the first face is opened: a
// program that draws only glyphs from the glyph cache never loads it, so neither its code nor
// the libraries it needs come into its memory.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace gdi {

// The calls the drawing layer makes, by the library's own names.
struct FreeTypeCalls {
    decltype(&::FT_Init_FreeType) FT_Init_FreeType = nullptr;
    decltype(&::FT_Done_FreeType) FT_Done_FreeType = nullptr;
    decltype(&::FT_New_Memory_Face) FT_New_Memory_Face = nullptr;
    decltype(&::FT_Open_Face) FT_Open_Face = nullptr;
    decltype(&::FT_Done_Face) FT_Done_Face = nullptr;
    decltype(&::FT_New_Size) FT_New_Size = nullptr;
    decltype(&::FT_Activate_Size) FT_Activate_Size = nullptr;
    decltype(&::FT_Done_Size) FT_Done_Size = nullptr;
    decltype(&::FT_Set_Char_Size) FT_Set_Char_Size = nullptr;
    decltype(&::FT_Get_Sfnt_Table) FT_Get_Sfnt_Table = nullptr;
    decltype(&::FT_Get_Char_Index) FT_Get_Char_Index = nullptr;
    decltype(&::FT_Load_Glyph) FT_Load_Glyph = nullptr;
    decltype(&::FT_GlyphSlot_Embolden) FT_GlyphSlot_Embolden = nullptr;
    decltype(&::FT_GlyphSlot_Oblique) FT_GlyphSlot_Oblique = nullptr;
    decltype(&::FT_Render_Glyph) FT_Render_Glyph = nullptr;
};

// Null when the library cannot be loaded; why is on standard error, once. Every face and size
// is made through it, so that a call on one proves it loaded.
const FreeTypeCalls* freetype();

}  // namespace gdi
