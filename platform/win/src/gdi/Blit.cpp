// Pixel transfers: BitBlt, StretchBlt, PatBlt, and single pixels.
//
// Raster operations are the classic ternary ones: the operation's index byte is a truth table
// over pattern (the destination DC's brush), source and destination, applied to each bit.
// Source pixels that lie outside the source picture have nothing to give: the destination
// keeps its pixels there. Between a monochrome and a colour picture, black and white stand
// for the destination's text and background colours one way, and the source's background
// colour becomes white (everything else black) the other way.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/Raster.h"

namespace gdi {

namespace {

struct Rop {
    std::uint8_t code;
    explicit Rop(DWORD rop) : code(static_cast<std::uint8_t>(rop >> 16)) {}
    bool usesPattern() const { return ((code >> 4) ^ code) & 0x0F; }
    bool usesSource() const { return ((code >> 2) ^ code) & 0x33; }
    bool usesDestination() const { return ((code >> 1) ^ code) & 0x55; }
    std::uint32_t apply(std::uint32_t p, std::uint32_t s, std::uint32_t d) const {
        std::uint32_t r = 0;
        for (int i = 0; i < 8; ++i) {
            if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
        return r & 0x00FFFFFF;
    }
};

constexpr std::uint8_t kSrcCopy = 0xCC;

// How a source pixel reads on the destination.
struct SourceConversion {
    enum class Kind { None, MonoToColour, ColourToMono } kind = Kind::None;
    std::uint32_t black = 0, white = 0, key = 0;

    SourceConversion(DeviceContext& dst, DeviceContext& src) {
        if (src.monochrome() && !dst.monochrome()) {
            kind = Kind::MonoToColour;
            black = pixelFromColor(dst.state.textColour);
            white = pixelFromColor(dst.state.bkColour);
        } else if (!src.monochrome() && dst.monochrome()) {
            kind = Kind::ColourToMono;
            key = pixelFromColor(src.state.bkColour);
        }
    }
    std::uint32_t operator()(std::uint32_t s) const {
        switch (kind) {
            case Kind::MonoToColour: return (s & 0x00FFFFFF) == 0x00FFFFFF ? white : black;
            case Kind::ColourToMono: return (s & 0x00FFFFFF) == key ? 0x00FFFFFF : 0x00000000;
            case Kind::None: break;
        }
        return s;
    }
};

// The pattern pixel, false when the brush paints nothing.
bool patternPixel(Raster& raster, std::uint32_t& pixel) {
    const Brush* brush = raster.dc().brush();
    if (!brush || brush->hollow) return false;
    pixel = raster.pixelOf(brush->colour);
    return true;
}

void patternBlit(DeviceContext& dc, RECT rect, Rop rop) {
    Raster raster(dc);
    if (!raster.drawable()) return;
    std::uint32_t p = 0;
    if (rop.usesPattern() && !patternPixel(raster, p)) return;
    if (!rop.usesDestination()) raster.covers(rect);
    raster.forEachRun(rect, [&](std::uint32_t* row, int x0, int x1, int) {
        for (int x = x0; x < x1; ++x) row[x] = rop.apply(p, 0, row[x]);
    });
}

bool sourceBlit(DeviceContext& dst, int x, int y, int w, int h, DeviceContext& src, int sx, int sy,
                Rop rop) {
    const Surface* from = src.target();
    Raster raster(dst);
    if (!from || !raster.drawable()) return true;
    int tx = dst.targetX(x), ty = dst.targetY(y);
    int fx = src.targetX(sx), fy = src.targetY(sy);
    // Only where the source picture has pixels.
    int left = std::max(tx, tx + (0 - fx)), top = std::max(ty, ty + (0 - fy));
    int right = std::min(tx + w, tx + (from->width - fx));
    int bottom = std::min(ty + h, ty + (from->height - fy));
    if (left >= right || top >= bottom) return true;
    RECT rect = makeRect(left, top, right, bottom);
    int dx = fx - tx, dy = fy - ty;
    // An indexed picture is read a row at a time from its indices, and stays indexed.
    std::vector<std::uint32_t> expanded;
    if (from->indexed() && from != raster.surface()) {
        expanded.resize(static_cast<std::size_t>(from->width));
    } else {
        from->settle(makeRect(left + dx, top + dy, right + dx, bottom + dy));
    }

    std::uint32_t p = 0;
    if (rop.usesPattern() && !patternPixel(raster, p)) return true;
    SourceConversion convert(dst, src);

    // The same picture on both sides: read the source block before anything is written.
    std::vector<std::uint32_t> copy;
    int copyWidth = right - left;
    if (from == raster.surface()) {
        copy.resize(static_cast<std::size_t>(copyWidth) * (bottom - top));
        for (int row = top; row < bottom; ++row) {
            std::copy_n(from->storedRow(row + dy) + left + dx, copyWidth,
                        copy.data() + static_cast<std::size_t>(row - top) * copyWidth);
        }
    }
    auto sourceRow = [&](int row, int x0, int x1) -> const std::uint32_t* {
        if (!expanded.empty()) {
            from->readRow(row + dy, x0 + dx, x1 + dx, expanded.data());
            return expanded.data() + dx;
        }
        return copy.empty() ? from->storedRow(row + dy) + dx
                            : copy.data() + static_cast<std::size_t>(row - top) * copyWidth - left;
    };
    if (!rop.usesDestination()) raster.covers(rect);
    bool plainCopy = rop.code == kSrcCopy && convert.kind == SourceConversion::Kind::None;
    raster.forEachRun(rect, [&](std::uint32_t* row, int x0, int x1, int yy) {
        const std::uint32_t* in = sourceRow(yy, x0, x1);
        if (plainCopy) {
            std::copy(in + x0, in + x1, row + x0);
            return;
        }
        for (int xx = x0; xx < x1; ++xx) row[xx] = rop.apply(p, convert(in[xx]), row[xx]);
    });
    return true;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = findDc(hdc);
    Rop op(rop);
    if (!dc || op.usesSource()) return FALSE;
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    int tx = dc->targetX(x), ty = dc->targetY(y);
    patternBlit(*dc, makeRect(tx, ty, tx + width, ty + height), op);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    DeviceContext* to = findDc(dst);
    Rop op(rop);
    if (!to) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    if (!op.usesSource()) {
        int tx = to->targetX(x), ty = to->targetY(y);
        patternBlit(*to, makeRect(tx, ty, tx + width, ty + height), op);
        return TRUE;
    }
    DeviceContext* from = findDc(src);
    if (!from) return FALSE;
    return sourceBlit(*to, x, y, width, height, *from, srcX, srcY, op) ? TRUE : FALSE;
}

// Nearest-neighbour scaling; a negative width or height on one side only mirrors.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    DeviceContext* to = findDc(dst);
    DeviceContext* from = findDc(src);
    Rop op(rop);
    if (!to || (op.usesSource() && !from)) return FALSE;
    if (!op.usesSource()) return PatBlt(dst, x, y, width, height, rop);
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    if (width == srcWidth && height == srcHeight && width > 0 && height > 0) {
        return BitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
    }
    bool flipX = (width < 0) != (srcWidth < 0), flipY = (height < 0) != (srcHeight < 0);
    int dstLeft = width < 0 ? x + width + 1 : x, dstTop = height < 0 ? y + height + 1 : y;
    int srcLeft = srcWidth < 0 ? srcX + srcWidth + 1 : srcX;
    int srcTop = srcHeight < 0 ? srcY + srcHeight + 1 : srcY;
    int w = std::abs(width), h = std::abs(height), sw = std::abs(srcWidth),
        sh = std::abs(srcHeight);

    const Surface* picture = from->target();
    Raster raster(*to);
    if (!picture || !raster.drawable()) return TRUE;
    picture->settleAll();
    // One picture on both sides: scale from a copy taken before anything is written.
    Surface copy;
    if (picture == raster.surface()) copy = *picture;
    const Surface& source = picture == raster.surface() ? copy : *picture;
    std::uint32_t p = 0;
    if (op.usesPattern() && !patternPixel(raster, p)) return TRUE;
    SourceConversion convert(*to, *from);
    int tx = to->targetX(dstLeft), ty = to->targetY(dstTop);
    int fx = from->targetX(srcLeft), fy = from->targetY(srcTop);
    RECT rect = makeRect(tx, ty, tx + w, ty + h);
    if (!op.usesDestination()) raster.covers(rect);
    raster.forEachRun(rect, [&](std::uint32_t* row, int x0, int x1, int yy) {
        int j = static_cast<int>((static_cast<long long>(yy - ty) * 2 + 1) * sh / (2LL * h));
        int sy = fy + (flipY ? sh - 1 - j : j);
        if (sy < 0 || sy >= source.height) return;
        const std::uint32_t* in = source.row(sy);
        for (int xx = x0; xx < x1; ++xx) {
            int i = static_cast<int>((static_cast<long long>(xx - tx) * 2 + 1) * sw / (2LL * w));
            int sx = fx + (flipX ? sw - 1 - i : i);
            if (sx < 0 || sx >= source.width) continue;
            row[xx] = op.apply(p, convert(in[sx]), row[xx]);
        }
    });
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    Raster raster(*dc);
    int tx = dc->targetX(x), ty = dc->targetY(y);
    if (!raster.drawable() || !raster.clip().contains(tx, ty)) return CLR_INVALID;
    std::uint32_t pixel = raster.pixelOf(colour);
    raster.plot(tx, ty, pixel);
    return colorFromPixel(pixel);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    const Surface* surface = dc->target();
    int tx = dc->targetX(x), ty = dc->targetY(y);
    if (!surface || !dc->clip().contains(tx, ty)) return CLR_INVALID;
    return colorFromPixel(surface->pixelAt(tx, ty) & 0x00FFFFFF);
}
