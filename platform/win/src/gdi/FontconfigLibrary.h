// fontconfig, loaded the first time a face is looked up through it. A program whose faces are
// all in the face cache never loads the library: neither its code nor its configuration and
// caches come into its memory.
#pragma once

#include <fontconfig/fontconfig.h>

namespace gdi {

// The calls the drawing layer makes, by the library's own names.
struct FontconfigCalls {
    decltype(&::FcConfigBuildFonts) FcConfigBuildFonts = nullptr;
    decltype(&::FcConfigCreate) FcConfigCreate = nullptr;
    decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;
    decltype(&::FcConfigGetFonts) FcConfigGetFonts = nullptr;
    decltype(&::FcConfigParseAndLoad) FcConfigParseAndLoad = nullptr;
    decltype(&::FcConfigParseAndLoadFromMemory) FcConfigParseAndLoadFromMemory = nullptr;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FcFontMatch = nullptr;
    decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
    decltype(&::FcPatternAddBool) FcPatternAddBool = nullptr;
    decltype(&::FcPatternAddInteger) FcPatternAddInteger = nullptr;
    decltype(&::FcPatternAddString) FcPatternAddString = nullptr;
    decltype(&::FcPatternCreate) FcPatternCreate = nullptr;
    decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
    decltype(&::FcPatternGetInteger) FcPatternGetInteger = nullptr;
    decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
};

// Null when the library cannot be loaded; why is on standard error, once.
const FontconfigCalls* fontconfig();

}  // namespace gdi
