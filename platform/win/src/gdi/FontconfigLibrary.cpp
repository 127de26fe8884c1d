#include "gdi/FontconfigLibrary.h"

#include "gdi/SharedLibrary.h"

namespace gdi {

namespace {

constexpr const char* kLibrary = "libfontconfig.so.1";

bool load(FontconfigCalls& calls) {
    // Kept open for the rest of the program: the configurations made live in it.
    SharedLibrary library(kLibrary, "no font can be looked up");
    library.find(calls.FcConfigBuildFonts, "FcConfigBuildFonts");
    library.find(calls.FcConfigCreate, "FcConfigCreate");
    library.find(calls.FcConfigDestroy, "FcConfigDestroy");
    library.find(calls.FcConfigGetFonts, "FcConfigGetFonts");
    library.find(calls.FcConfigParseAndLoad, "FcConfigParseAndLoad");
    library.find(calls.FcConfigParseAndLoadFromMemory, "FcConfigParseAndLoadFromMemory");
    library.find(calls.FcConfigSubstitute, "FcConfigSubstitute");
    library.find(calls.FcDefaultSubstitute, "FcDefaultSubstitute");
    library.find(calls.FcFontMatch, "FcFontMatch");
    library.find(calls.FcInitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
    library.find(calls.FcPatternAddBool, "FcPatternAddBool");
    library.find(calls.FcPatternAddInteger, "FcPatternAddInteger");
    library.find(calls.FcPatternAddString, "FcPatternAddString");
    library.find(calls.FcPatternCreate, "FcPatternCreate");
    library.find(calls.FcPatternDestroy, "FcPatternDestroy");
    library.find(calls.FcPatternGetInteger, "FcPatternGetInteger");
    library.find(calls.FcPatternGetString, "FcPatternGetString");
    return library.complete();
}

}  // namespace

const FontconfigCalls* fontconfig() {
    static FontconfigCalls calls;
    static const bool loaded = load(calls);
    return loaded ? &calls : nullptr;
}

}  // namespace gdi
