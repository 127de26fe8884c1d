#include "gdi/FontInstance.h"

#include <algorithm>
#include <cmath>

#include "gdi/Codepage1252.h"
#include "gdi/FontFace.h"
#include "gdi/FreeTypeCalls.h"
#include "gdi/FreeTypeLibrary.h"
#include "gdi/GlyphCache.h"

namespace gdi {

FontInstance::FontInstance(std::shared_ptr<FontFace> face, std::string family, const FontSize& size,
                           bool embolden, bool slant)
    : family_(std::move(family)), embolden_(embolden), slant_(slant) {
    useFace(std::move(face), size);
    computeMetrics(size);
}

FontInstance::FontInstance(std::shared_ptr<KeptFont> kept, std::string family,
                           std::function<InstanceShape()> open)
    : family_(std::move(family)),
      embolden_(false),
      slant_(false),
      metrics_(kept->metrics()),
      kept_(std::move(kept)),
      openLater_(std::move(open)) {}

void FontInstance::useFace(std::shared_ptr<FontFace> face, const FontSize& size) {
    shared_ = std::move(face);
    face_ = shared_->get();
    if (freetype()->FT_New_Size(face_, &size_) == 0) freetype()->FT_Activate_Size(size_);
    double x = size.emPixelsX > 0 ? size.emPixelsX : size.emPixels;
    freetype()->FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(std::lround(x * 64)),
                                 static_cast<FT_F26Dot6>(std::lround(size.emPixels * 64)), 72, 72);
}

bool FontInstance::openFace() {
    if (face_) return true;
    if (!openLater_) return false;
    InstanceShape shape = openLater_();
    openLater_ = nullptr;
    if (!shape.face) return false;
    embolden_ = shape.embolden;
    slant_ = shape.slant;
    useFace(std::move(shape.face), shape.size);
    return true;
}

void FontInstance::keepIn(std::shared_ptr<KeptFont> kept) {
    kept_ = std::move(kept);
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
        if (glyphs_[byte]) kept_->add(static_cast<unsigned char>(byte), glyphs_[byte]);
    }
}

FontInstance::~FontInstance() {
    if (size_) freetype()->FT_Done_Size(size_);
}

void FontInstance::computeMetrics(const FontSize& size) {
    double units = face_->units_per_EM ? face_->units_per_EM : 2048;
    double scale = size.emPixels / units;
    const auto* os2 = static_cast<const TT_OS2*>(freetype()->FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // The cell of a TrueType face is its Windows ascent and descent.
    double ascentUnits = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
    double descentUnits = os2 && os2->usWinDescent ? os2->usWinDescent : -face_->descender;
    FontMetrics& m = metrics_;
    if (size.cellHeight > 0) {
        m.height = size.cellHeight;
        m.ascent =
            size.ascent > 0 ? size.ascent : static_cast<int>(std::lround(ascentUnits * scale));
    } else {
        m.ascent = static_cast<int>(std::lround(ascentUnits * scale));
        m.height = static_cast<int>(std::lround((ascentUnits + descentUnits) * scale));
    }
    m.ascent = std::min(m.ascent, m.height);
    m.descent = m.height - m.ascent;
    m.internalLeading = std::max(0, m.height - static_cast<int>(std::lround(size.emPixels)));
    double lineGap = face_->height - (face_->ascender - face_->descender);
    double extra = lineGap - ((ascentUnits + descentUnits) - (face_->ascender - face_->descender));
    m.externalLeading =
        size.cellHeight > 0 ? 0 : std::max(0, static_cast<int>(std::lround(extra * scale)));

    m.averageWidth = advance('x');
    double scaleX = (size.emPixelsX > 0 ? size.emPixelsX : size.emPixels) / units;
    m.maxWidth = static_cast<int>(std::ceil(face_->max_advance_width * scaleX));

    int thickness = std::max(1, static_cast<int>(std::lround(face_->underline_thickness * scale)));
    int below = std::max(1, static_cast<int>(std::lround(-face_->underline_position * scale)));
    m.underlineThickness = thickness;
    m.underlineOffset = std::max(1, std::min(below, m.descent - thickness));
    if (os2 && os2->yStrikeoutSize > 0) {
        m.strikeOutOffset = static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
        m.strikeOutThickness =
            std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)));
    } else {
        m.strikeOutOffset = m.ascent / 3;
        m.strikeOutThickness = thickness;
    }
}

const std::shared_ptr<const Glyph>& FontInstance::sharedGlyph(unsigned char byte) {
    std::shared_ptr<const Glyph>& slot = glyphs_[byte];
    if (slot) return slot;
    if (kept_) slot = kept_->glyph(byte);
    if (slot) return slot;
    slot = render(byte);
    if (!slot) {
        slot = std::make_shared<const Glyph>();  // without a face: nothing to draw, or to keep
    } else if (kept_) {
        kept_->add(byte, slot);
    }
    return slot;
}

int FontInstance::width(std::string_view text) {
    int total = 0;
    for (char c : text) total += advance(static_cast<unsigned char>(c));
    return total;
}

std::shared_ptr<const Glyph> FontInstance::render(unsigned char byte) {
    if (!openFace()) return nullptr;
    auto glyph = std::make_shared<Glyph>();
    if (size_) freetype()->FT_Activate_Size(size_);
    char32_t code = unicodeOf1252(byte);
    // Bytes without a character show the face's missing-glyph shape, as unknown characters do.
    FT_UInt index = code ? freetype()->FT_Get_Char_Index(face_, code) : 0;
    if (freetype()->FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) freetype()->FT_GlyphSlot_Embolden(slot);
    if (slant_) freetype()->FT_GlyphSlot_Oblique(slot);
    glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (freetype()->FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    // Text is painted run by run: a character has a few runs a row where it has many pixels.
    for (int y = 0; y < glyph->height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        auto on = [&](int x) {
            return bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0
                                                           : row[x] >= 128;
        };
        for (int x = 0; x < glyph->width;) {
            if (!on(x)) {
                ++x;
                continue;
            }
            int start = x;
            while (x < glyph->width && on(x)) ++x;
            glyph->runs.push_back(InkRun{static_cast<std::int16_t>(y),
                                         static_cast<std::int16_t>(start),
                                         static_cast<std::int16_t>(x)});
        }
    }
    return glyph;
}

}  // namespace gdi
