// LoadIcon, DrawIcon, DestroyIcon and the icon pictures behind them.
#include "resources/Icons.h"

#include <map>
#include <tuple>

#include "gdi/DeviceContext.h"
#include "gdi/GdiInternal.h"
#include "gdi/Raster.h"
#include "resources/ResourceRegistry.h"
#include "vandomar/BmpDecoder.h"
#include "win/user.h"

namespace gdi {

namespace {

// A program has a handful of icons, each loaded once: a small map, not a 64 K handle table.
std::map<HICON, std::unique_ptr<Surface>>& icons() {
    static std::map<HICON, std::unique_ptr<Surface>> table;
    return table;
}

HICON addIcon(std::unique_ptr<Surface> picture) {
    static HICON next = 0x0010;
    if (next == 0) return 0;  // every handle has been given out
    HICON handle = next++;
    icons().emplace(handle, std::move(picture));
    return handle;
}

// Loaded icons by instance and name (number, or upper-cased text).
std::map<std::tuple<HINSTANCE, WORD, std::string>, HICON>& loaded() {
    static std::map<std::tuple<HINSTANCE, WORD, std::string>, HICON> cache;
    return cache;
}

std::tuple<HINSTANCE, WORD, std::string> keyOf(HINSTANCE instance, LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return {instance, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)), ""};
    }
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return {instance, 0, upper};
}

std::unique_ptr<Surface> pictureFromResource(HINSTANCE instance, LPCSTR name) {
    const PictureResource* picture = findPicture(instance, ResourceKind::Icon, name);
    if (!picture) {
        reportResourceProblem("there is no icon " + describeResourceName(name) +
                              " among the program's resources");
        return nullptr;
    }
    DecodedBitmap decoded;
    std::string error;
    if (!decodeBmp(std::span<const unsigned char>(picture->data, picture->size), decoded, error)) {
        reportResourceProblem("the icon " + describeResourceName(name) +
                              " cannot be read: " + error);
        return nullptr;
    }
    auto surface = std::make_unique<Surface>();
    surface->width = decoded.width;
    surface->height = decoded.height;
    surface->pixels() = std::move(decoded.pixels);
    return surface;
}

}  // namespace

const Surface* iconSurface(HICON icon) {
    auto found = icons().find(icon);
    return found == icons().end() ? nullptr : found->second.get();
}

}  // namespace gdi

using namespace gdi;

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name) return 0;
    auto key = keyOf(instance, name);
    auto found = loaded().find(key);
    if (found != loaded().end()) return found->second;
    std::unique_ptr<Surface> picture;
    if (instance == 0) {
        picture = IS_INTRESOURCE(name)
                      ? drawSystemIcon(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)))
                      : nullptr;
        if (!picture) {
            reportResourceProblem("there is no system icon " + describeResourceName(name));
        }
    } else {
        picture = pictureFromResource(instance, name);
    }
    if (!picture) return 0;
    HICON handle = addIcon(std::move(picture));
    if (handle) loaded().emplace(key, handle);
    return handle;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = findDc(hdc);
    const Surface* picture = iconSurface(icon);
    if (!dc || !picture) return FALSE;
    Raster raster(*dc);
    if (!raster.drawable()) return TRUE;
    int tx = dc->targetX(x), ty = dc->targetY(y);
    bool mono = dc->monochrome();
    raster.forEachRun(makeRect(tx, ty, tx + picture->width, ty + picture->height),
                      [&](std::uint32_t* row, int x0, int x1, int yy) {
                          const std::uint32_t* in = picture->row(yy - ty);
                          for (int xx = x0; xx < x1; ++xx) {
                              std::uint32_t p = in[xx - tx];
                              if (p == kTransparentPixel) continue;
                              row[xx] = mono ? raster.pixelOf(colorFromPixel(p)) : p;
                          }
                      });
    return TRUE;
}

// Every icon here is a shared one (LoadIcon's), which stays until the program ends.
BOOL DestroyIcon(HICON icon) { return iconSurface(icon) ? TRUE : FALSE; }
