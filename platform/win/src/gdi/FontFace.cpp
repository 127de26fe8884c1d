#include "gdi/FontFace.h"

#ifdef __EMSCRIPTEN__
#include <fstream>
#include <iterator>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "gdi/FreeTypeCalls.h"
#include "gdi/FreeTypeLibrary.h"

namespace gdi {

#ifndef __EMSCRIPTEN__
namespace {

// Reads for FreeType with pread. FreeType would otherwise map the whole file and read its glyphs
// through the mapping, which brings most of the file into the program's memory (the kernel maps
// the pages around each one read); read like this, only the tables it keeps and the glyph being
// loaded are in memory. A read of no bytes is a seek, which fails past the end.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    ssize_t got = ::pread(static_cast<int>(stream->descriptor.value), buffer, count,
                          static_cast<off_t>(offset));
    return got < 0 ? 0 : static_cast<unsigned long>(got);
}

void closeFile(FT_Stream stream) {
    ::close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

}  // namespace
#endif

std::shared_ptr<FontFace> FontFace::open(std::shared_ptr<FreeTypeLibrary> library,
                                         const std::string& file, int index) {
    if (!library || !library->get()) return nullptr;
    FT_Face face = nullptr;
#ifdef __EMSCRIPTEN__
    // There is no mapping of files in a browser: FreeType would read the file a few bytes at a
    // time, each read a call out to the page. The face reads it from memory instead, read once.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return nullptr;
    if (bytes.empty() ||
        freetype()->FT_New_Memory_Face(library->get(), bytes.data(),
                                       static_cast<FT_Long>(bytes.size()), index, &face) != 0) {
        return nullptr;
    }
    return std::shared_ptr<FontFace>(
        new FontFace(std::move(library), face, std::move(bytes), nullptr));
#else
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(info.st_size);
    stream->descriptor.value = fd;
    stream->read = readAt;
    stream->close = closeFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream.get();
    // FreeType closes the stream (the file) when the face goes.
    if (freetype()->FT_Open_Face(library->get(), &args, index, &face) != 0) {
        if (stream->descriptor.value >= 0) ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(std::move(library), face, {}, std::move(stream)));
#endif
}

FontFace::FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_FaceRec_* face,
                   std::vector<unsigned char> bytes, std::unique_ptr<FT_StreamRec_> stream)
    : library_(std::move(library)),
      bytes_(std::move(bytes)),
      stream_(std::move(stream)),
      face_(face) {}

FontFace::~FontFace() { freetype()->FT_Done_Face(face_); }

}  // namespace gdi
