// A font described as a program writes it down: a face name and a size in tenths of a point,
// with the rest of the classic font description. The size becomes pixels at the display's
// logical density as LOGPIXELSY x tenths / 720, truncated (160 tenths: 21 pixels at 96 dpi, 26
// at 120), and is asked for as the font's cell height, so that the text's line is that many
// pixels high.
#pragma once

#include <string>

#include "kit/GdiObject.h"

namespace kit {

struct FontDescription {
    std::string face;
    int tenthsOfPoint = 0;
    int width = 0;  // 0: the font mapper's choice
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;
    int orientation = 0;
    BYTE charSet = ANSI_CHARSET;
    BYTE outPrecision = OUT_DEFAULT_PRECIS;
    BYTE clipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE quality = DEFAULT_QUALITY;
    BYTE pitchAndFamily = DEFAULT_PITCH;
};

class Font : public GdiObject {
public:
    explicit Font(const FontDescription& description);

    // The pixel height of `tenthsOfPoint` at `logPixelsY` logical pixels per inch.
    static int pixelsFor(int tenthsOfPoint, int logPixelsY) {
        return logPixelsY * tenthsOfPoint / 720;
    }
    // The display's vertical logical pixels per inch.
    static int displayLogPixelsY();

    const FontDescription& description() const { return description_; }
    // The height the font was asked for, in pixels.
    int pixelHeight() const { return pixelHeight_; }

private:
    Font(const FontDescription& description, int pixelHeight);

    FontDescription description_;
    int pixelHeight_;
};

}  // namespace kit
