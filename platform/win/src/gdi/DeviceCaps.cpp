#include "gdi/DeviceCaps.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gdi/DeviceContext.h"
#include "gdi/GdiInternal.h"

namespace gdi {

namespace {

constexpr int kDefaultDpi = 96;

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

ScreenSize& screen() {
    static ScreenSize size;
    return size;
}

int densityFromEnvironment() {
    const char* text = std::getenv("WIN_DPI");
    if (!text || !*text) return kDefaultDpi;
    char* end = nullptr;
    long dpi = std::strtol(text, &end, 10);
    if (*end != '\0' || dpi < 24 || dpi > 960) {
        static std::string reported;
        if (reported != text) {
            reported = text;
            std::fprintf(stderr, "WIN_DPI=%s is not a density from 24 to 960; using %d\n", text,
                         kDefaultDpi);
        }
        return kDefaultDpi;
    }
    return static_cast<int>(dpi);
}

int& density() {
    static int dpi = densityFromEnvironment();
    return dpi;
}

}  // namespace

int logPixels() { return density(); }

void rereadDensityForTests() { density() = densityFromEnvironment(); }

int scaleForDpi(int at96) { return (at96 * logPixels() + kDefaultDpi / 2) / kDefaultDpi; }

void setScreenSize(int width, int height) {
    screen().width = width;
    screen().height = height;
}

}  // namespace gdi

int GetDeviceCaps(HDC hdc, int index) {
    if (!gdi::findDc(hdc)) return 0;
    switch (index) {
        case HORZRES: return gdi::screen().width;
        case VERTRES: return gdi::screen().height;
        case BITSPIXEL: return 4;
        case PLANES: return 1;
        case NUMCOLORS: return 16;
        case LOGPIXELSX:
        case LOGPIXELSY: return gdi::logPixels();
        default: return 0;
    }
}
