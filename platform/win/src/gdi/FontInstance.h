// One font at one size, ready to draw: its metrics and its monochrome glyphs.
//
// Glyphs are rendered on first use and kept, one slot per byte of the code page, so drawing a
// text costs a table lookup per character. Everything is in device pixels. An instance made from
// the glyph cache (GlyphCache.h) takes its metrics and glyphs from there and opens its face only
// for a glyph the cache does not hold; either kind adds the glyphs it renders to its cache entry.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/Ink.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace gdi {

class FontFace;
class KeptFont;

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

// What rendering an instance's glyphs takes: its face, and how it is sized and styled.
struct InstanceShape {
    std::shared_ptr<FontFace> face;  // null when it cannot be opened
    FontSize size;
    bool embolden = false;
    bool slant = false;
};

class FontInstance {
public:
    // How render() makes glyphs; it changes with any change there, so that glyphs kept in the
    // glyph cache are never ones rendered otherwise.
    static constexpr const char* kRendering = "monochrome, default hinting, runs 1";

    FontInstance(std::shared_ptr<FontFace> face, std::string family, const FontSize& size,
                 bool embolden, bool slant);
    // The instance `kept` holds; `open` is called, once, at the first glyph it does not hold.
    FontInstance(std::shared_ptr<KeptFont> kept, std::string family,
                 std::function<InstanceShape()> open);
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

    // Adds the glyphs rendered so far, and from now on, to `kept`.
    void keepIn(std::shared_ptr<KeptFont> kept);

private:
    void useFace(std::shared_ptr<FontFace> face, const FontSize& size);
    bool openFace();
    void computeMetrics(const FontSize& size);
    // Null when the face could not be opened.
    std::shared_ptr<const Glyph> render(unsigned char byte);

    std::shared_ptr<FontFace> shared_;
    FT_FaceRec_* face_ = nullptr;  // shared_'s
    FT_SizeRec_* size_ = nullptr;  // this instance's size on the shared face
    std::string family_;
    bool embolden_;
    bool slant_;
    FontMetrics metrics_;
    std::array<std::shared_ptr<const Glyph>, 256> glyphs_;
    std::shared_ptr<KeptFont> kept_;            // null when the instance is not cached
    std::function<InstanceShape()> openLater_;  // until the face is opened
};

}  // namespace gdi
