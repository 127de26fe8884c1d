// One font at one size, ready to draw: its metrics and its monochrome glyphs.
//
// Glyphs are rendered on first use and kept, one slot per byte of the code page, so drawing a
// text costs a table lookup per character. Everything is in device pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/Ink.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace gdi {

class FontFace;

// The bitmap's size and its painted pixels, as runs, are the Ink.
struct Glyph : Ink {
    int advance = 0;
    int left = 0;  // of the bitmap, from the pen position
    int top = 0;   // of the bitmap, rows above the baseline
};

struct FontMetrics {
    int height = 0;  // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;  // the width of 'x'
    int maxWidth = 0;
    int underlineOffset = 0;  // rows below the baseline
    int underlineThickness = 1;
    int strikeOutOffset = 0;  // rows above the baseline
    int strikeOutThickness = 1;
};

// How the face is to be sized.
struct FontSize {
    double emPixels = 0;   // vertical size of the em
    double emPixelsX = 0;  // horizontal, for a font asked for a given average width
    int cellHeight = 0;    // the cell the metrics report; 0: the face's own
    int ascent = 0;        // with cellHeight: where the baseline sits in it
};

class FontInstance {
public:
    FontInstance(std::shared_ptr<FontFace> face, std::string family, const FontSize& size,
                 bool embolden, bool slant);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    const std::string& family() const { return family_; }
    const Glyph& glyph(unsigned char byte) { return *sharedGlyph(byte); }
    // The same glyph, for drawing that keeps it until later (Surface::drawInkLater).
    const std::shared_ptr<const Glyph>& sharedGlyph(unsigned char byte);
    int advance(unsigned char byte) { return glyph(byte).advance; }
    int width(std::string_view text);

private:
    void computeMetrics(const FontSize& size);
    std::shared_ptr<const Glyph> render(unsigned char byte);

    std::shared_ptr<FontFace> shared_;
    FT_FaceRec_* face_;            // shared_'s
    FT_SizeRec_* size_ = nullptr;  // this instance's size on the shared face
    std::string family_;
    bool embolden_;
    bool slant_;
    FontMetrics metrics_;
    std::array<std::shared_ptr<const Glyph>, 256> glyphs_;
};

}  // namespace gdi
