// The FreeType library handle, shared by the fonts made from it so it outlives them all.
#pragma once

struct FT_LibraryRec_;

namespace gdi {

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
