// Feeds arbitrary bytes to the glyph cache's reader, as they are and signed as a writer signs a
// file (so that the fuzzer reaches past the hash): a file it takes must be written back the same,
// byte for byte, and every glyph in it must decode within its bitmap and encode back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gdi/CacheFiles.h"
#include "gdi/GlyphCache.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "glyph_cache_fuzz: %s\n", what);
        std::abort();
    }
}

std::string signedBody(std::string_view body) {
    std::uint64_t hash = gdi::fnv1a(body);
    std::string file(body);
    for (int i = 0; i < 8; ++i) file.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    return file;
}

void checkFile(const std::string& bytes) {
    std::optional<gdi::GlyphCache::Entries> entries = gdi::GlyphCache::parse(bytes);
    if (!entries) return;
    check(gdi::GlyphCache::encode(*entries) == bytes, "a file read is written back the same");
    for (const auto& [key, entry] : *entries) {
        for (std::size_t byte = 0; byte < entry.glyphs.size(); ++byte) {
            if (entry.glyphs[byte].empty()) continue;
            gdi::Glyph glyph = gdi::GlyphCache::decodeGlyph(entry.glyphs[byte]);
            for (const gdi::InkRun& run : glyph.runs) {
                check(run.row >= 0 && run.row < glyph.height && run.left >= 0 &&
                          run.left < run.right && run.right <= glyph.width,
                      "a run lies in its bitmap");
            }
            check(gdi::GlyphCache::encodeGlyph(static_cast<unsigned char>(byte), glyph) ==
                      entry.glyphs[byte],
                  "a glyph decoded encodes back the same");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkFile(std::string(bytes));
    checkFile(signedBody(bytes));
    return 0;
}
