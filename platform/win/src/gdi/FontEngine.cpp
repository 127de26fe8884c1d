#include "gdi/FontEngine.h"

#ifdef __EMSCRIPTEN__
#include "gdi/BundledFonts.h"
#else
#include "gdi/FontconfigLibrary.h"
#endif

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "gdi/CacheFiles.h"
#include "gdi/DeviceCaps.h"
#include "gdi/FaceCache.h"
#include "gdi/FreeTypeCalls.h"
#include "gdi/FreeTypeLibrary.h"
#include "gdi/GdiObject.h"
#include "gdi/GlyphCache.h"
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
    : glyphCache_(std::make_unique<GlyphCache>(GlyphCache::defaultPath())),
      serial_(nextEngineSerial()) {}

FontEngine::FontEngine(const std::string&) : serial_(nextEngineSerial()) {}

FontEngine::~FontEngine() = default;
#else
FontEngine::FontEngine() : serial_(nextEngineSerial()) {
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) {
        loadSystemConfiguration();
        return;
    }
    // The faces found before are opened without the configuration, read only for one that is
    // not among them; the instances rendered before are drawn without opening their faces.
    configPending_ = true;
    faceCache_ = std::make_unique<FaceCache>(FaceCache::defaultPath(aliasFile()), aliasFile());
    glyphCache_ = std::make_unique<GlyphCache>(GlyphCache::defaultPath());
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

FontEngine::FontEngine(const std::string& configXml) : serial_(nextEngineSerial()) {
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
    std::optional<FaceLocation> where;
    bool looked = false;
#ifdef __EMSCRIPTEN__
    if (std::optional<BundledFont> bundled = bundledFont(family, request.bold, request.italic)) {
        where = FaceLocation{bundled->file, 0, bundled->family};
    }
#else
    if (faceCache_) {
        if (std::optional<FaceCache::Face> face =
                faceCache_->find(family, request.bold, request.italic)) {
            where = FaceLocation{face->file, face->index, face->family};
        }
    }
    if (!where) {
        looked = true;
        where = lookUp(family, request);
    }
#endif
    if (!where) return missing();

    // A face fontconfig found is remembered once it is known to be usable: opened now, or
    // opened before, when the glyph cache holds an instance of it.
    auto remember = [&] {
#ifndef __EMSCRIPTEN__
        if (looked && faceCache_ && strcasecmp(where->family.c_str(), family.c_str()) == 0) {
            faceCache_->remember(family, request.bold, request.italic,
                                 FaceCache::Face{where->file, where->index, where->family});
        }
#endif
    };
    std::string key = glyphCache_ ? instanceKey(*where, request) : "";
    if (std::shared_ptr<KeptFont> kept = key.empty() ? nullptr : glyphCache_->find(key)) {
        remember();
        reportSubstitute(family, asked, where->family);
        return std::make_unique<FontInstance>(
            std::move(kept), where->family,
            [this, location = *where, request] { return shapeOf(location, request); });
    }
    InstanceShape shape = shapeOf(*where, request);
    if (!shape.face) return missing();
    remember();
    reportSubstitute(family, asked, where->family);
    auto instance = std::make_unique<FontInstance>(std::move(shape.face), where->family, shape.size,
                                                   shape.embolden, shape.slant);
    if (!key.empty()) instance->keepIn(glyphCache_->keep(key, instance->metrics()));
    return instance;
}

#ifndef __EMSCRIPTEN__
std::optional<FaceLocation> FontEngine::lookUp(const std::string& family,
                                               const FontRequest& request) {
    if (!configure()) return std::nullopt;
    const FontconfigCalls* fc = fontconfig();
    FcPattern* pattern = fc->FcPatternCreate();
    fc->FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc->FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc->FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fc->FcConfigSubstitute(config_, pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->FcFontMatch(config_, pattern, &result);
    fc->FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    fc->FcPatternGetString(match, FC_FILE, 0, &file);
    fc->FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
    fc->FcPatternGetInteger(match, FC_INDEX, 0, &index);
    std::optional<FaceLocation> where;
    if (file) {
        where = FaceLocation{reinterpret_cast<const char*>(file), index,
                             matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : ""};
    }
    fc->FcPatternDestroy(match);
    return where;
}
#endif

void FontEngine::reportSubstitute(const std::string& family, const std::string& asked,
                                  const std::string& found) {
    if (strcasecmp(found.c_str(), family.c_str()) != 0 && family.rfind("Liberation", 0) == 0) {
        std::string message = "The font \"" + family + "\" (for \"" + asked +
                              "\") is not installed; using \"" + found + "\" instead. ";
        reportOnce("substitute " + family, message + "Install the package " + kFontPackage + ".");
    }
}

InstanceShape FontEngine::shapeOf(const FaceLocation& where, const FontRequest& request) {
    InstanceShape shape;
    if (!library_) library_ = std::make_shared<FreeTypeLibrary>();
    if (!library_->get()) return shape;
    std::shared_ptr<FontFace>& known = faces_[{where.file, where.index}];
    if (!known) known = FontFace::open(library_, where.file, where.index);
    if (!known || !FT_IS_SCALABLE(known->get())) return shape;
    FT_Face face = known->get();

    FontSize& size = shape.size;
    if (request.systemFont) {
        size.emPixels = scaleForDpi(kSystemEm);
        size.emPixelsX = scaleForDpi(kSystemEmAcross);
        size.cellHeight = scaleForDpi(kSystemCell);
        size.ascent = scaleForDpi(kSystemEm);
    } else {
        int height = request.height != 0 ? request.height : scaleForDpi(kSystemCell);
        const auto* os2 =
            static_cast<const TT_OS2*>(freetype()->FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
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
    shape.embolden = (request.bold || request.systemFont) && !faceBold;
    shape.slant = request.italic && !faceItalic;
    shape.face = known;
    return shape;
}

// Everything the instance's metrics and glyphs follow from: the face (its file as it is now),
// what decides its size (shapeOf reads the rest from the face), the styling asked for, and how
// glyphs are rendered, by which FreeType.
std::string FontEngine::instanceKey(const FaceLocation& where, const FontRequest& request) {
    if (where.file.find_first_of("\t\n") != std::string::npos) return "";
    std::string stamp = fileStamp(where.file);
    if (stamp.empty()) return "";
    std::string sizing;
    if (request.systemFont) {
        sizing = "system " + std::to_string(scaleForDpi(kSystemEm)) + " " +
                 std::to_string(scaleForDpi(kSystemEmAcross)) + " " +
                 std::to_string(scaleForDpi(kSystemCell));
    } else {
        int height = request.height != 0 ? request.height : scaleForDpi(kSystemCell);
        sizing = "height " + std::to_string(height) + " width " + std::to_string(request.width);
    }
    const std::string& library = freeTypeIdentity();
    if (library.empty()) return "";
    std::string key = where.file + "\t" + stamp + "\t" + std::to_string(where.index) + "\t" +
                      sizing + "\t" + (request.bold ? "bold" : "regular") + "\t" +
                      (request.italic ? "italic" : "roman") + "\t" + library + "\t" +
                      FontInstance::kRendering;
    return key.size() < 0x10000 ? key : "";
}

}  // namespace gdi
