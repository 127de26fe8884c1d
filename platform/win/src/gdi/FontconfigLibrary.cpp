#include "gdi/FontconfigLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

namespace gdi {

namespace {

constexpr const char* kLibrary = "libfontconfig.so.1";

bool load(FontconfigCalls& calls) {
    // Kept open for the rest of the program: the configurations made live in it.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "cannot load %s (%s): no font can be looked up\n", kLibrary,
                     why ? why : "unknown error");
        return false;
    }
    bool complete = true;
    auto find = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
        if (call == nullptr) {
            std::fprintf(stderr, "%s has no %s: no font can be looked up\n", kLibrary, name);
            complete = false;
        }
    };
    find(calls.FcConfigBuildFonts, "FcConfigBuildFonts");
    find(calls.FcConfigCreate, "FcConfigCreate");
    find(calls.FcConfigDestroy, "FcConfigDestroy");
    find(calls.FcConfigGetFonts, "FcConfigGetFonts");
    find(calls.FcConfigParseAndLoad, "FcConfigParseAndLoad");
    find(calls.FcConfigParseAndLoadFromMemory, "FcConfigParseAndLoadFromMemory");
    find(calls.FcConfigSubstitute, "FcConfigSubstitute");
    find(calls.FcDefaultSubstitute, "FcDefaultSubstitute");
    find(calls.FcFontMatch, "FcFontMatch");
    find(calls.FcInitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
    find(calls.FcPatternAddBool, "FcPatternAddBool");
    find(calls.FcPatternAddInteger, "FcPatternAddInteger");
    find(calls.FcPatternAddString, "FcPatternAddString");
    find(calls.FcPatternCreate, "FcPatternCreate");
    find(calls.FcPatternDestroy, "FcPatternDestroy");
    find(calls.FcPatternGetInteger, "FcPatternGetInteger");
    find(calls.FcPatternGetString, "FcPatternGetString");
    return complete;
}

}  // namespace

const FontconfigCalls* fontconfig() {
    static FontconfigCalls calls;
    static const bool loaded = load(calls);
    return loaded ? &calls : nullptr;
}

}  // namespace gdi
