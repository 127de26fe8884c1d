// The fonts that travel with the programs where there is no fontconfig (a browser): the
// Liberation faces, found by family, weight and slant, as fontconfig finds them on Linux.
#pragma once

#include <optional>
#include <string>

namespace gdi {

struct BundledFont {
    std::string file;    // host path of the font file
    std::string family;  // the family it holds
};

// The file name of the bundled face nearest to `family` ("LiberationSans-BoldItalic.ttf"):
// a Liberation family as asked, any other name on Liberation Sans, as fontconfig's default.
std::string bundledFontFileName(const std::string& family, bool bold, bool italic);

// The face in the fonts folder (WIN_FONT_DIR, by default "fonts" in the current directory).
// In a browser a face not yet there is fetched from the page's own fonts/ folder first.
// Nullopt when it cannot be had.
std::optional<BundledFont> bundledFont(const std::string& family, bool bold, bool italic);

}  // namespace gdi
