#include "gdi/FreeTypeLibrary.h"

#include "gdi/FreeTypeCalls.h"

#ifndef __EMSCRIPTEN__
#include "gdi/SharedLibrary.h"
#endif

#include <cstdlib>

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
    SharedLibrary library(fileToLoad().empty() ? kLibrary : fileToLoad(), "no text can be drawn");
    library.find(calls.FT_Init_FreeType, "FT_Init_FreeType");
    library.find(calls.FT_Done_FreeType, "FT_Done_FreeType");
    library.find(calls.FT_New_Memory_Face, "FT_New_Memory_Face");
    library.find(calls.FT_Open_Face, "FT_Open_Face");
    library.find(calls.FT_Done_Face, "FT_Done_Face");
    library.find(calls.FT_New_Size, "FT_New_Size");
    library.find(calls.FT_Activate_Size, "FT_Activate_Size");
    library.find(calls.FT_Done_Size, "FT_Done_Size");
    library.find(calls.FT_Set_Char_Size, "FT_Set_Char_Size");
    library.find(calls.FT_Get_Sfnt_Table, "FT_Get_Sfnt_Table");
    library.find(calls.FT_Get_Char_Index, "FT_Get_Char_Index");
    library.find(calls.FT_Load_Glyph, "FT_Load_Glyph");
    library.find(calls.FT_GlyphSlot_Embolden, "FT_GlyphSlot_Embolden");
    library.find(calls.FT_GlyphSlot_Oblique, "FT_GlyphSlot_Oblique");
    library.find(calls.FT_Render_Glyph, "FT_Render_Glyph");
    return library.complete();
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
