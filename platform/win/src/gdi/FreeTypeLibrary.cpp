#include "gdi/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

namespace {
int startedCount = 0;
}

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    } else {
        ++startedCount;
    }
}

int FreeTypeLibrary::started() { return startedCount; }

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

}  // namespace gdi
