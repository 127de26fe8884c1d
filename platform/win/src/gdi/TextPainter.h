// Measures and paints one line of text in a font, for TextOut and DrawText.
//
// The line's cell (its advance widths by the font's height) has its top-left corner at the
// given point. In OPAQUE mode the cell is first filled with the background colour. Marked
// characters (DrawText's mnemonics) get a one-pixel underline; the font's own underline and
// strike-out run the whole width.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "gdi/FontInstance.h"
#include "gdi/Raster.h"

namespace gdi {

struct TextLine {
    std::string_view text;
    std::string_view marked = {};  // one per character of `text`, not '\0' if marked; or empty
    int tabWidth = 0;              // > 0: tabs move to the next multiple of it
};

class TextPainter {
public:
    TextPainter(Raster& raster, FontInstance& font, const LOGFONT& style);

    int width(const TextLine& line) const;
    // `knownWidth`: the line's width when the caller measured it already.
    void paint(const TextLine& line, int x, int y, int knownWidth = -1);

private:
    // The pen position after character i, from the line's start.
    int advanceAfter(const TextLine& line, std::size_t i, int pen) const;
    void paintGlyph(const std::shared_ptr<const Glyph>& glyph, int penX, int baseline,
                    std::uint32_t ink, std::span<const RECT> clip);
    void paintBar(int x0, int x1, int top, int thickness, std::uint32_t ink);

    Raster& raster_;
    FontInstance& font_;
    const LOGFONT& style_;
};

// Adds a text drawn into a window DC at `full` (target coordinates) to its window's painted
// texts; what of it is inside the raster's clip was shown.
void recordText(DeviceContext& dc, const Raster& raster, std::string text, const RECT& full);

}  // namespace gdi
