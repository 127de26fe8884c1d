// Finds fonts through fontconfig and makes FontInstances of them.
//
// Programs name classic faces ("Helv", "MS Sans Serif", "System", ...); these are mapped to
// metric-compatible installed faces here and in the alias file (vandomar-fonts.conf, in the
// platform's folder). When nothing usable can be found for a face, one message on stderr says
// so and names the package to install; the text calls then draw nothing. Instances are cached
// per request for the engine's lifetime.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "gdi/FontFace.h"
#include "gdi/FontInstance.h"
#include "win/gdi.h"

struct _FcConfig;

namespace gdi {

struct FontRequest {
    std::string face;  // as the program named it; empty: chosen by pitch and family
    int height = 0;    // as LOGFONT: > 0 the cell, < 0 the em, 0 the default size
    int width = 0;     // average character width; 0: the face's own proportions
    bool bold = false;
    bool italic = false;
    BYTE pitchAndFamily = 0;
    bool systemFont = false;  // the system font's fixed look, sized for the density
    int dpi = 96;             // the density the default sizes are scaled for

    auto key() const {
        return std::tie(face, height, width, bold, italic, pitchAndFamily, systemFont, dpi);
    }
    bool operator<(const FontRequest& other) const { return key() < other.key(); }
};

FontRequest fontRequestOf(const LOGFONT& font, bool systemFont);

class FaceCache;
class GlyphCache;
class FreeTypeLibrary;

// Where the face for a request is: a face of a font file, and the family it names itself.
struct FaceLocation {
    std::string file;
    int index = 0;
    std::string family;
};

class FontEngine {
public:
    // The engine the drawing calls use.
    static FontEngine& get();
    // Replaces it (tests); returns the one it replaced.
    static std::unique_ptr<FontEngine> install(std::unique_ptr<FontEngine> engine);

    // The system's fonts and the alias file, with the face cache and the glyph cache.
    FontEngine();
    // Only what `configXml` (a fontconfig configuration) provides, without the caches.
    explicit FontEngine(const std::string& configXml);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // Null when no usable font can be found.
    FontInstance* realize(const FontRequest& request);

    // The installed family a request's face is looked up as.
    static std::string familyFor(const FontRequest& request);

    // What the glyph cache keeps the instance for `request` on the face `where` under; "" when
    // it cannot be kept.
    static std::string instanceKey(const FaceLocation& where, const FontRequest& request);

    // Tells engines apart for the lifetime of the program, however they were replaced.
    unsigned serial() const { return serial_; }

private:
    void loadSystemConfiguration();
    // Reads the standard font folders and the alias file, the first time a face is not in the
    // face cache; false when there is no configuration.
    bool configure();
    std::unique_ptr<FontInstance> open(const FontRequest& request);
    // Through fontconfig.
    std::optional<FaceLocation> lookUp(const std::string& family, const FontRequest& request);
    // Opens the face (and FreeType, the first time) and sizes it for the request.
    InstanceShape shapeOf(const FaceLocation& where, const FontRequest& request);
    void reportSubstitute(const std::string& family, const std::string& asked,
                          const std::string& found);
    void reportOnce(const std::string& key, const std::string& message);

    _FcConfig* config_ = nullptr;
    bool configPending_ = false;                // configure() has not run yet
    std::unique_ptr<FaceCache> faceCache_;      // null when the user's configuration decides
    std::shared_ptr<FreeTypeLibrary> library_;  // made for the first face opened
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces_;  // file, index
    std::unique_ptr<GlyphCache> glyphCache_;  // as faceCache_; outlives the instances
    std::map<FontRequest, std::unique_ptr<FontInstance>> cache_;  // null: known to fail
    std::set<std::string> reported_;
    unsigned serial_;
};

struct Font;
// The instance for a font object, through the current engine; null when none can be had.
FontInstance* realizeFont(const Font& font);

}  // namespace gdi
