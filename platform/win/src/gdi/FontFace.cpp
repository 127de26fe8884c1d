#include "gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "gdi/FreeTypeLibrary.h"

namespace gdi {

std::shared_ptr<FontFace> FontFace::open(std::shared_ptr<FreeTypeLibrary> library,
                                         const std::string& file, int index) {
    FT_Face face = nullptr;
    if (!library || !library->get() ||
        FT_New_Face(library->get(), file.c_str(), index, &face) != 0) {
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(std::move(library), face));
}

FontFace::~FontFace() { FT_Done_Face(face_); }

}  // namespace gdi
