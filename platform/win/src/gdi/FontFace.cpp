#include "gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#ifdef __EMSCRIPTEN__
#include <fstream>
#include <iterator>
#endif

#include "gdi/FreeTypeLibrary.h"

namespace gdi {

std::shared_ptr<FontFace> FontFace::open(std::shared_ptr<FreeTypeLibrary> library,
                                         const std::string& file, int index) {
    if (!library || !library->get()) return nullptr;
    FT_Face face = nullptr;
#ifdef __EMSCRIPTEN__
    // There is no mapping of files in a browser: FreeType would read the file a few bytes at a
    // time, each read a call out to the page. The face reads it from memory instead, read once.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return nullptr;
    if (bytes.empty() ||
        FT_New_Memory_Face(library->get(), bytes.data(), static_cast<FT_Long>(bytes.size()), index,
                           &face) != 0) {
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(std::move(library), face, std::move(bytes)));
#else
    if (FT_New_Face(library->get(), file.c_str(), index, &face) != 0) return nullptr;
    return std::shared_ptr<FontFace>(new FontFace(std::move(library), face, {}));
#endif
}

FontFace::~FontFace() { FT_Done_Face(face_); }

}  // namespace gdi
