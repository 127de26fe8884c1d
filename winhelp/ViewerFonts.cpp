/*
 * Makes one font for each text style and measures text with them on a memory device context that
 * lives as long as the object. Measuring selects a font, asks, and puts the old one back, so no
 * font stays selected between calls. Metrics are worked out on first use and kept for later calls.
 */
#include "ViewerFonts.h"

#include <algorithm>

namespace help {

namespace {

constexpr const char* kFace = "MS Sans Serif";

struct FontChoice {
    int tenthsOfAPoint;
    int weight;
    bool italic;
    bool underline;
};

// In TextStyle order: Body, Emphasis, Strong, Jump, Heading, Title.
constexpr FontChoice kChoices[] = {
    {100, FW_NORMAL, false, false}, {100, FW_NORMAL, true, false}, {100, FW_BOLD, false, false},
    {100, FW_NORMAL, false, true},  {120, FW_BOLD, false, false},  {140, FW_BOLD, false, false},
};

}  // namespace

ViewerFonts::ViewerFonts() : dc_(CreateCompatibleDC(0)) {
    int dpi = GetDeviceCaps(dc_, LOGPIXELSY);
    for (std::size_t i = 0; i < kStyles; ++i) {
        const FontChoice& choice = kChoices[i];
        // 720 is 72 points to the inch times ten: at 96 dots per inch 100 gives 13 pixels, 120
        // gives 16 and 140 gives 18, rounded down. The minus sign below asks for character height,
        // not cell height.
        int pixels = dpi * choice.tenthsOfAPoint / 720;
        fonts_[i] = CreateFont(-pixels, 0, 0, 0, choice.weight, choice.italic, choice.underline, 0,
                               ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, kFace);
    }
}

ViewerFonts::~ViewerFonts() {
    for (HFONT f : fonts_) DeleteObject(f);
    DeleteDC(dc_);
}

int ViewerFonts::width(TextStyle style, std::string_view text) {
    HGDIOBJ old = SelectObject(dc_, font(style));
    DWORD extent = GetTextExtent(dc_, text.data(), static_cast<int>(text.size()));
    SelectObject(dc_, old);
    return LOWORD(extent);
}

FontMetrics ViewerFonts::metrics(TextStyle style) {
    std::optional<FontMetrics>& cached = metrics_[index(style)];
    if (!cached) {
        HGDIOBJ old = SelectObject(dc_, font(style));
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        SelectObject(dc_, old);
        // Lines a little apart from each other read more easily than lines set solid.
        int leading = std::max<int>(tm.tmExternalLeading, tm.tmHeight / 6);
        // Half the leading goes above the text: a height of 18 with no external leading gives 3,
        // so lines are 21 high and the baseline moves down by 1.
        cached = FontMetrics{tm.tmHeight + leading, tm.tmAscent + leading / 2};
    }
    return *cached;
}

}  // namespace help
