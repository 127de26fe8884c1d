// One face of a font file, opened once and shared by every size of it that the programs use.
//
// FreeType reads the file as it needs it (in a browser: from memory, read in once) and keeps its
// tables in memory for as long as the face lives; each FontInstance holds a size object of its
// own on the shared face and makes it the face's active size before it measures or renders.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_StreamRec_;

namespace gdi {

class FreeTypeLibrary;

class FontFace {
public:
    // Null when FreeType cannot open face `index` of `file`.
    static std::shared_ptr<FontFace> open(std::shared_ptr<FreeTypeLibrary> library,
                                          const std::string& file, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_FaceRec_* get() const { return face_; }

private:
    FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_FaceRec_* face,
             std::vector<unsigned char> bytes, std::unique_ptr<FT_StreamRec_> stream);

    std::shared_ptr<FreeTypeLibrary> library_;  // outlives the face
    std::vector<unsigned char> bytes_;          // the file, where the face reads it from memory
    std::unique_ptr<FT_StreamRec_> stream_;     // the file the face reads, as long as it lives
    FT_FaceRec_* face_;
};

}  // namespace gdi
