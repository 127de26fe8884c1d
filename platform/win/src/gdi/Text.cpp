// TextOut and the text measuring calls.
#include <algorithm>
#include <cstring>

#include "gdi/DeviceCaps.h"
#include "gdi/DeviceContext.h"
#include "gdi/FontEngine.h"
#include "gdi/GdiInternal.h"
#include "gdi/Raster.h"
#include "gdi/TextPainter.h"

namespace gdi {

namespace {

// Null when no font is selected or the selected one cannot be realized. A non-null result also
// means dc.font() is non-null, which TextOut and GetTextMetrics rely on when they read its logFont
// afterwards.
FontInstance* fontOf(const DeviceContext& dc) {
    const Font* font = dc.font();
    return font ? realizeFont(*font) : nullptr;
}

// Sizes come from the measured metrics, while weight, slant and lines come from the style asked
// for. systemFont overrides only the weight, reporting bold whatever lfWeight says.
TEXTMETRIC textMetricsOf(const FontMetrics& m, const LOGFONT& style, bool systemFont) {
    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<std::int16_t>(m.height);
    tm.tmAscent = static_cast<std::int16_t>(m.ascent);
    tm.tmDescent = static_cast<std::int16_t>(m.descent);
    tm.tmInternalLeading = static_cast<std::int16_t>(m.internalLeading);
    tm.tmExternalLeading = static_cast<std::int16_t>(m.externalLeading);
    tm.tmAveCharWidth = static_cast<std::int16_t>(m.averageWidth);
    tm.tmMaxCharWidth = static_cast<std::int16_t>(m.maxWidth);
    tm.tmWeight = static_cast<std::int16_t>(
        systemFont ? FW_BOLD : (style.lfWeight == FW_DONTCARE ? FW_NORMAL : style.lfWeight));
    tm.tmItalic = style.lfItalic ? 1 : 0;
    tm.tmUnderlined = style.lfUnderline ? 1 : 0;
    tm.tmStruckOut = style.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    // The low bit set means a variable pitch (the classic inversion of its name).
    bool fixed = (style.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
                 (style.lfPitchAndFamily & 0xF0) == FF_MODERN;
    // The family bits pass through and the pitch bits are rebuilt: VARIABLE_PITCH | FF_SWISS
    // (0x22) comes out as 0x21, while FF_MODERN comes out as 0x30 whatever its pitch bits say.
    tm.tmPitchAndFamily = static_cast<BYTE>((style.lfPitchAndFamily & 0xF0) | (fixed ? 0 : 1));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = static_cast<std::int16_t>(logPixels());
    tm.tmDigitizedAspectY = static_cast<std::int16_t>(logPixels());
    return tm;
}

}  // namespace

TEXTMETRIC systemFontMetrics() {
    const Font* font = findFont(stockObject(SYSTEM_FONT));
    if (font) {
        if (FontInstance* instance = realizeFont(*font)) {
            return textMetricsOf(instance->metrics(), font->logFont, true);
        }
    }
    // Without a font the layout still follows the system font's nominal cell, so dialogs
    // keep their sizes; the text itself is not drawn.
    FontMetrics nominal;
    nominal.height = scaleForDpi(16);
    nominal.ascent = scaleForDpi(13);
    // Subtracting, rather than scaling 3 separately, keeps ascent plus descent equal to the height
    // however scaleForDpi rounds.
    nominal.descent = nominal.height - nominal.ascent;
    nominal.internalLeading = nominal.descent;
    nominal.averageWidth = scaleForDpi(7);
    nominal.maxWidth = scaleForDpi(14);
    LOGFONT style{};
    style.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return textMetricsOf(nominal, style, true);
}

}  // namespace gdi

using namespace gdi;

// FALSE means bad arguments or no usable font. An empty string or a raster that is not drawable
// still succeeds, but returns before anything is painted or recorded.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || length < 0 || (!text && length > 0)) return FALSE;
    FontInstance* font = fontOf(*dc);
    if (!font) return FALSE;
    if (length == 0) return TRUE;
    Raster raster(*dc);
    if (!raster.drawable()) return TRUE;
    TextPainter painter(raster, *font, dc->font()->logFont);
    // The view takes exactly length bytes, so the text needs no terminator.
    TextLine line{std::string_view(text, static_cast<std::size_t>(length))};
    int tx = dc->targetX(x), ty = dc->targetY(y);
    painter.paint(line, tx, ty);
    RECT full = makeRect(tx, ty, tx + painter.width(line), ty + font->metrics().height);
    recordText(*dc, raster, std::string(line.text), full);
    return TRUE;
}

// Width goes in the low word and height in the high word: 50 by 16 pixels gives 0x00100032.
// Failure returns 0.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int length) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || length < 0 || (!text && length > 0)) return 0;
    FontInstance* font = fontOf(*dc);
    if (!font) return 0;
    int width = font->width(std::string_view(text, static_cast<std::size_t>(length)));
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(width), static_cast<WORD>(font->metrics().height)));
}

// A known device context without a usable font fails with the caller's structure zeroed; an
// unknown one leaves it untouched.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !metrics) return FALSE;
    *metrics = TEXTMETRIC{};
    FontInstance* font = fontOf(*dc);
    if (!font) return FALSE;
    *metrics = textMetricsOf(font->metrics(), dc->font()->logFont, dc->font()->systemFont);
    return TRUE;
}

// The face as the program named it; the installed family stands in for an unnamed face.
int GetTextFace(HDC hdc, int size, LPSTR faceName) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !dc->font()) return 0;
    const LOGFONT& lf = dc->font()->logFont;
    // A name filling all LF_FACESIZE bytes may have no terminator, so the scan is bounded.
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (face.empty()) face = FontEngine::familyFor(fontRequestOf(lf, dc->font()->systemFont));
    // With no buffer the answer is the size to allocate, terminator included; the copying path
    // below returns the characters copied without it. A five-letter face gives 6 here, but with
    // size 4 it copies three letters and returns 3.
    if (!faceName) return static_cast<int>(face.size()) + 1;
    if (size <= 0) return 0;
    std::size_t n = std::min(face.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(faceName, face.data(), n);
    faceName[n] = '\0';
    return static_cast<int>(n);
}
