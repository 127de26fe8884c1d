/*
 * Measures a line of text and draws it through a raster: the background as a solid fill, glyphs as
 * ink queued on the surface, and marks, underline and strike-out as thin bars. Measuring and
 * painting move the pen with the same function, so a width measured beforehand matches where the
 * glyphs land. A separate function logs the text a window shows, with its box and the part left by
 * the clip.
 */
#include "gdi/TextPainter.h"

#include <algorithm>

#include "gdi/PaintedTextLog.h"

namespace gdi {

TextPainter::TextPainter(Raster& raster, FontInstance& font, const LOGFONT& style)
    : raster_(raster), font_(font), style_(style) {}

// The pen counts from the line's start. A tab goes to the next multiple of tabWidth, strictly
// beyond the pen: with 40, a pen at 39 goes to 40 and one at 40 goes to 80.
int TextPainter::advanceAfter(const TextLine& line, std::size_t i, int pen) const {
    unsigned char c = static_cast<unsigned char>(line.text[i]);
    if (c == '\t' && line.tabWidth > 0) return (pen / line.tabWidth + 1) * line.tabWidth;
    return pen + font_.advance(c);
}

int TextPainter::width(const TextLine& line) const {
    int pen = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) pen = advanceAfter(line, i, pen);
    return pen;
}

void TextPainter::paint(const TextLine& line, int x, int y, int knownWidth) {
    const FontMetrics& m = font_.metrics();
    const DcState& state = raster_.dc().state;
    // A negative knownWidth asks for measuring; zero counts as a known width.
    int w = knownWidth >= 0 ? knownWidth : width(line);
    RECT cell = makeRect(x, y, x + w, y + m.height);
    // The background goes first because glyphs are kept in order with the fills and must land over
    // it.
    if (state.bkMode == OPAQUE && w > 0) {
        raster_.covers(cell);
        raster_.fill(cell, raster_.pixelOf(state.bkColour));
    }
    // Glyphs may reach outside their cell (italics, accents): the clip rectangles near the line,
    // a run of the list since its bands go down the surface.
    RECT reach = makeRect(x - m.height, y - m.height, x + w + m.height, y + 2 * m.height);
    std::span<const RECT> all = raster_.clip().rects();
    std::size_t first = 0;
    while (first < all.size() && all[first].bottom <= reach.top) ++first;
    std::size_t last = first;
    bool any = false;
    for (; last < all.size() && all[last].top < reach.bottom; ++last) {
        any = any || (all[last].right > reach.left && all[last].left < reach.right);
    }
    // Leaving here skips the bars as well as the glyphs.
    if (!any) return;
    std::span<const RECT> clip = all.subspan(first, last - first);

    std::uint32_t ink = raster_.pixelOf(state.textColour);
    int baseline = y + m.ascent;
    int pen = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line.text[i]);
        int next = advanceAfter(line, i, pen);
        if (!(c == '\t' && line.tabWidth > 0)) {
            paintGlyph(font_.sharedGlyph(c), x + pen, baseline, ink, clip);
        }
        // `marked` may be shorter than the text; characters past its end are unmarked.
        if (i < line.marked.size() && line.marked[i] != '\0') {
            paintBar(x + pen, x + next, baseline + m.underlineOffset, 1, ink);
        }
        pen = next;
    }
    if (style_.lfUnderline) {
        paintBar(x, x + w, baseline + m.underlineOffset, m.underlineThickness, ink);
    }
    // This offset goes up from the baseline, the underline's goes down.
    if (style_.lfStrikeOut) {
        paintBar(x, x + w, baseline - m.strikeOutOffset, m.strikeOutThickness, ink);
    }
}

// The glyph waits on the surface, in order with the fills, until its pixels are needed.
void TextPainter::paintGlyph(const std::shared_ptr<const Glyph>& glyph, int penX, int baseline,
                             std::uint32_t ink, std::span<const RECT> clip) {
    if (glyph->runs.empty()) return;
    int gx = penX + glyph->left, gy = baseline - glyph->top;
    std::shared_ptr<const Ink> shape = glyph;
    // Only the rectangle is clipped, the bitmap's origin stays: a glyph 8 wide at 10, clipped at
    // 14, is queued for 10 to 14 with x still 10.
    for (const RECT& c : clip) {
        int x0 = std::max<int>(c.left, gx), x1 = std::min<int>(c.right, gx + glyph->width);
        int y0 = std::max<int>(c.top, gy), y1 = std::min<int>(c.bottom, gy + glyph->height);
        if (x0 >= x1 || y0 >= y1) continue;
        raster_.surface()->drawInkLater(makeRect(x0, y0, x1, y1), shape, gx, gy, ink);
        raster_.touch(x0, y0, x1, y1);
    }
}

void TextPainter::paintBar(int x0, int x1, int top, int thickness, std::uint32_t ink) {
    if (x0 < x1) raster_.fill(makeRect(x0, top, x1, top + thickness), ink);
}

void recordText(DeviceContext& dc, const Raster& raster, std::string text, const RECT& full) {
    if (!dc.isWindow() || dc.hwnd() == 0) return;
    // What was shown is bounded by the parts of the text's box inside each clip rectangle.
    RECT shown{};
    bool any = false;
    for (const RECT& c : raster.clip().rects()) {
        // Relies on the clip list running from top to bottom.
        if (c.top >= full.bottom) break;
        RECT part{std::max(c.left, full.left), std::max(c.top, full.top),
                  std::min(c.right, full.right), std::min(c.bottom, full.bottom)};
        if (part.left >= part.right || part.top >= part.bottom) continue;
        // A bounding box may span hidden gaps: parts 0 to 10 and 30 to 40 give 0 to 40.
        shown = any ? RECT{std::min(shown.left, part.left), std::min(shown.top, part.top),
                           std::max(shown.right, part.right), std::max(shown.bottom, part.bottom)}
                    : part;
        any = true;
    }
    if (!any) return;
    // Both boxes are logged relative to the DC's origin: a left edge of 110 with origin 100
    // becomes 10.
    int dx = -dc.originX(), dy = -dc.originY();
    recordPaintedText(
        dc.hwnd(), std::move(text),
        makeRect(full.left + dx, full.top + dy, full.right + dx, full.bottom + dy),
        makeRect(shown.left + dx, shown.top + dy, shown.right + dx, shown.bottom + dy));
}

}  // namespace gdi
