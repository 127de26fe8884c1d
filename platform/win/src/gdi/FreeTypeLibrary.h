// The FreeType library handle, shared by the fonts made from it so it outlives them all.
#pragma once

#include <string>

struct FT_LibraryRec_;

namespace gdi {

// What identifies the FreeType that freetype() loads, without loading it: its version, and the
// file and its stamp; "" when the file cannot be told beforehand.
const std::string& freeTypeIdentity();

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_LibraryRec_* get() const { return library_; }  // null when FreeType would not start

    // How many libraries this process has started so far.
    static int started();

private:
    FT_LibraryRec_* library_ = nullptr;
};

}  // namespace gdi
