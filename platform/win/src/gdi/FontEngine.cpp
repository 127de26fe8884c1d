#include "gdi/FontEngine.h"

#ifdef __EMSCRIPTEN__
#include "gdi/BundledFonts.h"
#else
#include "gdi/FontconfigLibrary.h"
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "gdi/DeviceCaps.h"
#include "gdi/FaceCache.h"
#include "gdi/FreeTypeLibrary.h"
#include "gdi/GdiObject.h"
#include "system/ProgramSearch.h"

namespace gdi {

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kFontPackage = "fonts-liberation";

struct Alias {
    const char* face;
    const char* family;
};

// The same names as the alias file: the classic faces on their metric-compatible faces.
constexpr Alias kAliases[] = {
    {"Helv", kSans},         {"MS Sans Serif", kSans}, {"System", kSans},
    {"MS Shell Dlg", kSans}, {"Tms Rmn", kSerif},      {"MS Serif", kSerif},
    {"Courier", kMono},      {"Fixedsys", kMono},      {"Terminal", kMono},
};

// The system font: a bold sans with a 16-pixel cell and a 13-pixel em at 96 dpi, set a little
// narrower (a 12-pixel em across) so that its average width is the 7 pixels dialog units are
// built on: the sans faces at hand are wider than the old system font was.
constexpr int kSystemCell = 16;
constexpr int kSystemEm = 13;
constexpr int kSystemEmAcross = 12;

#ifndef __EMSCRIPTEN__
constexpr const char* kAliasFileName = "vandomar-fonts.conf";

// Where the standard configuration looks for fonts and keeps its caches.
constexpr const char* kFontFolders =
    "<fontconfig>"
    "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
    "<dir prefix=\"xdg\">fonts</dir><dir>~/.fonts</dir>"
    "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>";

std::string xmlEscaped(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(*c);
        }
    }
    return out;
}

// The platform's alias file, kept beside its programs.
std::string aliasFile() { return sys::findPlatformFile(kAliasFileName); }
#endif

std::unique_ptr<FontEngine>& current() {
    static std::unique_ptr<FontEngine> engine;
    return engine;
}

}  // namespace

FontRequest fontRequestOf(const LOGFONT& font, bool systemFont) {
    FontRequest r;
    r.face.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    r.height = font.lfHeight;
    r.width = font.lfWidth;
    r.bold = font.lfWeight >= 600;
    r.italic = font.lfItalic != 0;
    r.pitchAndFamily = font.lfPitchAndFamily;
    r.systemFont = systemFont;
    r.dpi = logPixels();
    return r;
}

FontInstance* realizeFont(const Font& font) {
    FontEngine& engine = FontEngine::get();
    int dpi = logPixels();
    if (font.realized && font.realizedBy == engine.serial() && font.realizedDpi == dpi) {
        return font.realized;
    }
    font.realized = engine.realize(fontRequestOf(font.logFont, font.systemFont));
    font.realizedBy = engine.serial();
    font.realizedDpi = dpi;
    return font.realized;
}

FontEngine& FontEngine::get() {
    if (!current()) current() = std::make_unique<FontEngine>();
    return *current();
}

std::unique_ptr<FontEngine> FontEngine::install(std::unique_ptr<FontEngine> engine) {
    std::unique_ptr<FontEngine> old = std::move(current());
    current() = std::move(engine);
    return old;
}

// The system's whole configuration takes some 10 ms to read, most of a program's start-up
// budget, and its rules matter little here: faces are picked by name and rendered by us. So
// unless the user points fontconfig at a configuration of their own, only the standard font
// folders and their caches are read, with the alias file on top: about 1 ms.
namespace {

unsigned nextEngineSerial() {
    static unsigned serial = 0;
    return ++serial;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// In a browser the faces are the bundled ones, found by name (BundledFonts); there is no
// fontconfig, and `configXml` has nothing to configure.
FontEngine::FontEngine()
    : library_(std::make_shared<FreeTypeLibrary>()), serial_(nextEngineSerial()) {}

FontEngine::FontEngine(const std::string&) : FontEngine() {}

FontEngine::~FontEngine() = default;
#else
FontEngine::FontEngine()
    : library_(std::make_shared<FreeTypeLibrary>()), serial_(nextEngineSerial()) {
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) {
        loadSystemConfiguration();
        return;
    }
    // The faces found before are opened without the configuration, read only for one that is
    // not among them.
    configPending_ = true;
    faceCache_ = std::make_unique<FaceCache>(FaceCache::defaultPath(aliasFile()), aliasFile());
}

bool FontEngine::configure() {
    if (!configPending_) return config_ != nullptr;
    configPending_ = false;
    const FontconfigCalls* fc = fontconfig();
    if (fc == nullptr) return false;
    std::string lean = kFontFolders;
    if (std::string aliases = aliasFile(); !aliases.empty()) {
        lean += "<include ignore_missing=\"yes\">" + xmlEscaped(aliases.c_str()) + "</include>";
    }
    lean += "</fontconfig>";
    config_ = fc->FcConfigCreate();
    auto text = reinterpret_cast<const FcChar8*>(lean.c_str());
    bool read = config_ && fc->FcConfigParseAndLoadFromMemory(config_, text, FcTrue) &&
                fc->FcConfigBuildFonts(config_);
    FcFontSet* fonts = read ? fc->FcConfigGetFonts(config_, FcSetSystem) : nullptr;
    if (!fonts || fonts->nfont == 0) {
        // Fonts kept somewhere only the system's configuration knows of.
        if (config_) fc->FcConfigDestroy(config_);
        config_ = nullptr;
        loadSystemConfiguration();
    }
    return config_ != nullptr;
}

void FontEngine::loadSystemConfiguration() {
    const FontconfigCalls* fc = fontconfig();
    if (fc == nullptr) return;
    config_ = fc->FcInitLoadConfigAndFonts();
    if (std::string aliases = aliasFile(); config_ && !aliases.empty()) {
        fc->FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(aliases.c_str()),
                                 FcFalse);
    }
}

FontEngine::FontEngine(const std::string& configXml)
    : library_(std::make_shared<FreeTypeLibrary>()), serial_(nextEngineSerial()) {
    const FontconfigCalls* fc = fontconfig();
    config_ = fc ? fc->FcConfigCreate() : nullptr;
    if (config_) {
        fc->FcConfigParseAndLoadFromMemory(
            config_, reinterpret_cast<const FcChar8*>(configXml.c_str()), FcFalse);
        fc->FcConfigBuildFonts(config_);
    }
}

FontEngine::~FontEngine() {
    cache_.clear();
    if (config_) fontconfig()->FcConfigDestroy(config_);
}
#endif

std::string FontEngine::familyFor(const FontRequest& request) {
    if (request.systemFont) return kSans;
    for (const Alias& alias : kAliases) {
        if (strcasecmp(alias.face, request.face.c_str()) == 0) return alias.family;
    }
    if (!request.face.empty()) return request.face;
    BYTE family = request.pitchAndFamily & 0xF0;
    if (family == FF_MODERN || (request.pitchAndFamily & 0x03) == FIXED_PITCH) return kMono;
    if (family == FF_ROMAN) return kSerif;
    return kSans;
}

FontInstance* FontEngine::realize(const FontRequest& request) {
    auto found = cache_.find(request);
    if (found != cache_.end()) return found->second.get();
    std::unique_ptr<FontInstance> instance = open(request);
    FontInstance* raw = instance.get();
    cache_.emplace(request, std::move(instance));
    return raw;
}

void FontEngine::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) std::fprintf(stderr, "%s\n", message.c_str());
}

std::unique_ptr<FontInstance> FontEngine::open(const FontRequest& request) {
    std::string family = familyFor(request);
    std::string asked = request.face.empty() ? family : request.face;
    auto missing = [&] {
        std::string message = "No usable font for \"" + asked + "\" (looked for \"" + family +
                              "\" through fontconfig): text in it will not be drawn. ";
        reportOnce("missing " + family, message + "Install the package " + kFontPackage + ".");
        return nullptr;
    };
#ifdef __EMSCRIPTEN__
    if (!library_->get()) return missing();
    std::optional<BundledFont> bundled = bundledFont(family, request.bold, request.italic);
    if (!bundled) return missing();
    std::shared_ptr<FontFace>& known = faces_[{bundled->file, 0}];
    if (!known) known = FontFace::open(library_, bundled->file.c_str(), 0);
    std::shared_ptr<FontFace> shared = known;
    std::string found = bundled->family;
#else
    if (!library_->get()) return missing();
    std::optional<FaceCache::Face> where;
    if (faceCache_) where = faceCache_->find(family, request.bold, request.italic);
    bool looked = !where;
    if (looked) {
        if (!configure()) return missing();
        const FontconfigCalls* fc = fontconfig();
        FcPattern* pattern = fc->FcPatternCreate();
        fc->FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.c_str()));
        fc->FcPatternAddInteger(pattern, FC_WEIGHT,
                                request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        fc->FcPatternAddInteger(pattern, FC_SLANT,
                                request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        fc->FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        fc->FcConfigSubstitute(config_, pattern, FcMatchPattern);
        fc->FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = fc->FcFontMatch(config_, pattern, &result);
        fc->FcPatternDestroy(pattern);
        if (!match) return missing();
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        fc->FcPatternGetString(match, FC_FILE, 0, &file);
        fc->FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
        fc->FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (file) {
            where =
                FaceCache::Face{reinterpret_cast<const char*>(file), index,
                                matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : ""};
        }
        fc->FcPatternDestroy(match);
        if (!where) return missing();
    }
    std::shared_ptr<FontFace>& known = faces_[{where->file, where->index}];
    if (!known) known = FontFace::open(library_, where->file, where->index);
    std::shared_ptr<FontFace> shared = known;
    std::string found = where->family;
    if (looked && faceCache_ && shared && FT_IS_SCALABLE(shared->get()) &&
        strcasecmp(found.c_str(), family.c_str()) == 0) {
        faceCache_->remember(family, request.bold, request.italic, *where);
    }
#endif
    if (!shared || !FT_IS_SCALABLE(shared->get())) return missing();
    FT_Face face = shared->get();
    if (strcasecmp(found.c_str(), family.c_str()) != 0 && family.rfind("Liberation", 0) == 0) {
        std::string message = "The font \"" + family + "\" (for \"" + asked +
                              "\") is not installed; using \"" + found + "\" instead. ";
        reportOnce("substitute " + family, message + "Install the package " + kFontPackage + ".");
    }

    FontSize size;
    if (request.systemFont) {
        size.emPixels = scaleForDpi(kSystemEm);
        size.emPixelsX = scaleForDpi(kSystemEmAcross);
        size.cellHeight = scaleForDpi(kSystemCell);
        size.ascent = scaleForDpi(kSystemEm);
    } else {
        int height = request.height != 0 ? request.height : scaleForDpi(kSystemCell);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        double units = face->units_per_EM ? face->units_per_EM : 2048;
        double cellUnits = os2 && os2->usWinAscent ? os2->usWinAscent + os2->usWinDescent
                                                   : face->ascender - face->descender;
        if (height > 0) {
            size.emPixels = height * units / cellUnits;
            size.cellHeight = height;
        } else {
            size.emPixels = -height;
        }
        if (request.width > 0 && os2 && os2->xAvgCharWidth > 0) {
            size.emPixelsX = request.width * units / os2->xAvgCharWidth;
        }
    }
    bool faceBold = face->style_flags & FT_STYLE_FLAG_BOLD;
    bool faceItalic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    bool embolden = (request.bold || request.systemFont) && !faceBold;
    return std::make_unique<FontInstance>(std::move(shared), found, size, embolden,
                                          request.italic && !faceItalic);
}

}  // namespace gdi
