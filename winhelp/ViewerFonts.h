// The fonts the viewer sets text in, one for each TextStyle ("MS Sans Serif", which the
// platform shows as Liberation Sans: body text at 10 points, headings at 12 and titles at 14,
// both bold), and the measurer the layout uses with them.
#pragma once

#include <array>
#include <optional>

#include "TopicLayout.h"
#include "win/gdi.h"

namespace help {

class ViewerFonts : public TextMeasurer {
public:
    ViewerFonts();
    ~ViewerFonts() override;
    ViewerFonts(const ViewerFonts&) = delete;
    ViewerFonts& operator=(const ViewerFonts&) = delete;

    HFONT font(TextStyle style) const { return fonts_[index(style)]; }

    int width(TextStyle style, std::string_view text) override;
    FontMetrics metrics(TextStyle style) override;

private:
    static std::size_t index(TextStyle style) { return static_cast<std::size_t>(style); }

    static constexpr std::size_t kStyles = 6;
    HDC dc_;
    std::array<HFONT, kStyles> fonts_{};
    std::array<std::optional<FontMetrics>, kStyles> metrics_{};
};

}  // namespace help
