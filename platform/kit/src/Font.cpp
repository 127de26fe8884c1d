#include "kit/Font.h"

namespace kit {

Font::Font(const FontDescription& description)
    : Font(description, pixelsFor(description.tenthsOfPoint, displayLogPixelsY())) {}

Font::Font(const FontDescription& d, int pixelHeight)
    : GdiObject(
          CreateFont(pixelHeight, d.width, d.escapement, d.orientation, d.weight, d.italic ? 1 : 0,
                     d.underline ? 1 : 0, d.strikeOut ? 1 : 0, d.charSet, d.outPrecision,
                     d.clipPrecision, d.quality, d.pitchAndFamily, d.face.c_str()),
          Ownership::Owned),
      description_(d),
      pixelHeight_(pixelHeight) {}

int Font::displayLogPixelsY() {
    HDC screen = CreateCompatibleDC(0);
    int density = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    return density;
}

}  // namespace kit
