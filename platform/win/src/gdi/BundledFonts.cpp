#include "gdi/BundledFonts.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gdi {

namespace {

struct Family {
    const char* name;
    const char* file;  // the file names' stem
};

constexpr Family kFamilies[] = {
    {"Liberation Sans", "LiberationSans"},
    {"Liberation Serif", "LiberationSerif"},
    {"Liberation Mono", "LiberationMono"},
};

const Family& familyNamed(const std::string& name) {
    for (const Family& family : kFamilies) {
        if (strcasecmp(family.name, name.c_str()) == 0) return family;
    }
    return kFamilies[0];
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string fontFolder() {
    const char* folder = std::getenv("WIN_FONT_DIR");
    return folder && *folder ? folder : "fonts";
}

}  // namespace

std::string bundledFontFileName(const std::string& family, bool bold, bool italic) {
    const char* style = bold && italic ? "BoldItalic"
                        : bold         ? "Bold"
                        : italic       ? "Italic"
                                       : "Regular";
    return std::string(familyNamed(family).file) + "-" + style + ".ttf";
}

std::optional<BundledFont> bundledFont(const std::string& family, bool bold, bool italic) {
    std::string name = bundledFontFileName(family, bold, italic);
    std::string path = fontFolder() + "/" + name;
#ifdef __EMSCRIPTEN__
    // Each page fetches only the faces it draws with; the browser's cache shares them.
    if (!fileExists(path)) {
        mkdir(fontFolder().c_str(), 0755);
        emscripten_wget(("fonts/" + name).c_str(), path.c_str());
    }
#endif
    if (!fileExists(path)) return std::nullopt;
    return BundledFont{path, familyNamed(family).name};
}

}  // namespace gdi
