#include "gdi/FreeTypeLibrary.h"

#include "gdi/FreeTypeCalls.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "gdi/CacheFiles.h"

namespace gdi {

namespace {

int startedCount = 0;

#ifdef __EMSCRIPTEN__
// Linked into the program.
bool load(FreeTypeCalls& calls) {
    calls = FreeTypeCalls{&::FT_Init_FreeType,      &::FT_Done_FreeType,     &::FT_New_Memory_Face,
                          &::FT_Open_Face,          &::FT_Done_Face,         &::FT_New_Size,
                          &::FT_Activate_Size,      &::FT_Done_Size,         &::FT_Set_Char_Size,
                          &::FT_Get_Sfnt_Table,     &::FT_Get_Char_Index,    &::FT_Load_Glyph,
                          &::FT_GlyphSlot_Embolden, &::FT_GlyphSlot_Oblique, &::FT_Render_Glyph};
    return true;
}
#else
constexpr const char* kLibrary = "libfreetype.so.6";

// The file to load: the one the dynamic linker would take from LD_LIBRARY_PATH, else the one in
// the folder the program was built against; "" when neither is there (then the linker's own
// search decides, and what it finds cannot be told beforehand).
std::string libraryFile() {
    std::string folders;
    if (const char* path = std::getenv("LD_LIBRARY_PATH")) folders = std::string(path) + ":";
    folders += VANDOMAR_FREETYPE_DIR;
    for (std::size_t from = 0; from <= folders.size();) {
        std::size_t to = folders.find(':', from);
        if (to == std::string::npos) to = folders.size();
        std::string folder = folders.substr(from, to - from);
        from = to + 1;
        if (folder.empty() || folder[0] != '/') continue;
        std::string file = folder + "/" + kLibrary;
        if (!fileStamp(file).empty()) return file;
    }
    return "";
}

const std::string& fileToLoad() {
    static const std::string file = libraryFile();
    return file;
}

bool load(FreeTypeCalls& calls) {
    // Kept open for the rest of the program: the faces made live in it.
    const char* name = fileToLoad().empty() ? kLibrary : fileToLoad().c_str();
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "cannot load %s (%s): no text can be drawn\n", name,
                     why ? why : "unknown error");
        return false;
    }
    bool complete = true;
    auto find = [&](auto& call, const char* symbol) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)> >(::dlsym(library, symbol));
        if (call == nullptr) {
            std::fprintf(stderr, "%s has no %s: no text can be drawn\n", name, symbol);
            complete = false;
        }
    };
    find(calls.FT_Init_FreeType, "FT_Init_FreeType");
    find(calls.FT_Done_FreeType, "FT_Done_FreeType");
    find(calls.FT_New_Memory_Face, "FT_New_Memory_Face");
    find(calls.FT_Open_Face, "FT_Open_Face");
    find(calls.FT_Done_Face, "FT_Done_Face");
    find(calls.FT_New_Size, "FT_New_Size");
    find(calls.FT_Activate_Size, "FT_Activate_Size");
    find(calls.FT_Done_Size, "FT_Done_Size");
    find(calls.FT_Set_Char_Size, "FT_Set_Char_Size");
    find(calls.FT_Get_Sfnt_Table, "FT_Get_Sfnt_Table");
    find(calls.FT_Get_Char_Index, "FT_Get_Char_Index");
    find(calls.FT_Load_Glyph, "FT_Load_Glyph");
    find(calls.FT_GlyphSlot_Embolden, "FT_GlyphSlot_Embolden");
    find(calls.FT_GlyphSlot_Oblique, "FT_GlyphSlot_Oblique");
    find(calls.FT_Render_Glyph, "FT_Render_Glyph");
    return complete;
}
#endif

}  // namespace

const FreeTypeCalls* freetype() {
    static FreeTypeCalls calls;
    static const bool loaded = load(calls);
    return loaded ? &calls : nullptr;
}

const std::string& freeTypeIdentity() {
    static const std::string identity = [] {
        std::string version = "freetype " + std::to_string(FREETYPE_MAJOR) + "." +
                              std::to_string(FREETYPE_MINOR) + "." + std::to_string(FREETYPE_PATCH);
#ifdef __EMSCRIPTEN__
        return version;
#else
        // The headers' version is the build's; the file is what runs.
        const std::string& file = fileToLoad();
        return file.empty() ? std::string() : version + " " + file + " " + fileStamp(file);
#endif
    }();
    return identity;
}

FreeTypeLibrary::FreeTypeLibrary() {
    const FreeTypeCalls* ft = freetype();
    if (ft == nullptr || ft->FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    } else {
        ++startedCount;
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) freetype()->FT_Done_FreeType(library_);
}

int FreeTypeLibrary::started() { return startedCount; }

}  // namespace gdi
