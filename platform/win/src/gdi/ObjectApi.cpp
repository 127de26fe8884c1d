// The object calls of win/gdi.h: stock objects, creating, inspecting and deleting objects.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gdi/DeviceContext.h"
#include "gdi/GdiObject.h"
#include "gdi/StandardColours.h"

namespace gdi {

namespace {

// Larger bitmaps are refused as an allocation that cannot be meant (16-bit sizes allow
// 32767 x 32767, which would be 4 GB).
constexpr std::size_t kMaxBitmapPixels = std::size_t{1} << 26;

HBITMAP addBitmap(int bitsPerPixel, std::unique_ptr<Surface> surface) {
    GdiObject object;
    object.value = Bitmap{std::move(surface), bitsPerPixel, 0};
    return addObject(std::move(object));
}

// Fills a surface from CreateBitmap's bits: rows padded to a whole 16-bit word, top row
// first, as device-dependent bitmaps were laid out.
bool readBits(Surface& surface, int bitsPerPixel, const BYTE* bits) {
    int w = surface.width;
    std::size_t stride = ((static_cast<std::size_t>(w) * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < surface.height; ++y) {
        const BYTE* in = bits + stride * y;
        std::uint32_t* out = surface.row(y);
        for (int x = 0; x < w; ++x) {
            switch (bitsPerPixel) {
                case 1: out[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0x000000; break;
                case 4: out[x] = kVgaPalette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
                case 24: out[x] = (in[x * 3 + 2] << 16) | (in[x * 3 + 1] << 8) | in[x * 3]; break;
                case 32: out[x] = (in[x * 4 + 2] << 16) | (in[x * 4 + 1] << 8) | in[x * 4]; break;
                default: return false;
            }
        }
    }
    return true;
}

template <typename T>
int copyOut(const T& value, int size, void* buffer) {
    if (!buffer) return static_cast<int>(sizeof(T));
    int n = std::clamp(size, 0, static_cast<int>(sizeof(T)));
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) { return stockObject(index); }

BOOL DeleteObject(HGDIOBJ object) { return deleteObject(object) ? TRUE : FALSE; }

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    GdiObject* object = findObject(handle);
    if (!object) return 0;
    if (auto* pen = std::get_if<Pen>(&object->value)) {
        LOGPEN lp{static_cast<UINT>(pen->style), POINT{static_cast<std::int16_t>(pen->width), 0},
                  pen->colour};
        return copyOut(lp, size, buffer);
    }
    if (auto* brush = std::get_if<Brush>(&object->value)) {
        LOGBRUSH lb{brush->hollow ? BS_NULL : BS_SOLID, brush->colour, 0};
        return copyOut(lb, size, buffer);
    }
    if (auto* font = std::get_if<Font>(&object->value)) return copyOut(font->logFont, size, buffer);
    if (auto* bitmap = std::get_if<Bitmap>(&object->value)) {
        const Surface& s = *bitmap->surface;
        BITMAP bm{};
        bm.bmWidth = static_cast<std::int16_t>(s.width);
        bm.bmHeight = static_cast<std::int16_t>(s.height);
        bm.bmWidthBytes =
            static_cast<std::int16_t>(((s.width * bitmap->bitsPerPixel + 15) / 16) * 2);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPerPixel);
        return copyOut(bm, size, buffer);
    }
    return 0;  // regions have no logical form
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    GdiObject object;
    object.value = Pen{style, std::max(width, 1), colour & 0x00FFFFFF};
    return addObject(std::move(object));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    GdiObject object;
    object.value = Brush{false, colour & 0x00FFFFFF};
    return addObject(std::move(object));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return 0;
    GdiObject object;
    Font f{*font, false};
    f.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    object.value = f;
    return addObject(std::move(object));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWidth = static_cast<std::int16_t>(width);
    lf.lfEscapement = static_cast<std::int16_t>(escapement);
    lf.lfOrientation = static_cast<std::int16_t>(orientation);
    lf.lfWeight = static_cast<std::int16_t>(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || width < 0 || height < 0) return 0;
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxBitmapPixels) {
        return 0;
    }
    // As on a 16-colour screen: a window DC makes 4-bit bitmaps, a memory DC bitmaps like the
    // one selected into it, so a new memory DC (still holding its 1 x 1 default) makes
    // monochrome ones. A zero size makes the 1 x 1 monochrome bitmap.
    int bits = 4;
    if (!dc->isWindow()) {
        GdiObject* used = usedObject(dc->state.bitmap);
        Bitmap* selected = used ? std::get_if<Bitmap>(&used->value) : nullptr;
        bits = selected ? selected->bitsPerPixel : 1;
    }
    if (width == 0 || height == 0) {
        width = height = 1;
        bits = 1;
    }
    return addBitmap(bits, std::make_unique<Surface>(width, height, 0x000000));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1) return 0;
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxBitmapPixels) {
        return 0;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        return 0;
    }
    auto surface = std::make_unique<Surface>(width, height, 0x000000);
    if (bits && !readBits(*surface, bitsPerPixel, static_cast<const BYTE*>(bits))) {
        std::fprintf(stderr,
                     "CreateBitmap: initial bits of %u bits per pixel need a palette, "
                     "which a device bitmap does not have\n",
                     bitsPerPixel);
        return 0;
    }
    return addBitmap(static_cast<int>(bitsPerPixel), std::move(surface));
}
