#include "PackedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace pack {

namespace {

constexpr char kMagic[8] = {'V', 'D', 'M', 'P', 'A', 'C', 'K', '1'};
constexpr unsigned char kProgram = 0x01;
constexpr std::size_t kChunk = 64 * 1024;

Result failure(std::string message) { return Result{false, std::move(message)}; }
Result success() { return Result{true, ""}; }

std::string reason() { return std::strerror(errno); }

// A host file descriptor closed when it goes.
class File {
public:
    explicit File(int descriptor) : descriptor_(descriptor) {}
    ~File() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int get() const { return descriptor_; }
    bool close() {
        int d = descriptor_;
        descriptor_ = -1;
        return ::close(d) == 0;
    }

private:
    int descriptor_;
};

bool writeAll(int descriptor, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t put = ::write(descriptor, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Reads exactly `size` bytes; false at a short file or an error.
bool readAll(int descriptor, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::read(descriptor, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void putLittle(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t getLittle(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | in[i];
    return value;
}

struct Header {
    std::string name;
    bool program = false;
    std::int64_t modified = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

bool readHeader(int descriptor, Header& header, std::string& problem) {
    char magic[sizeof kMagic];
    unsigned char length = 0;
    if (!readAll(descriptor, magic, sizeof magic) ||
        std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        problem = "is not a packed file";
        return false;
    }
    if (!readAll(descriptor, &length, 1) || length == 0) {
        problem = "has no name for its file";
        return false;
    }
    std::string name(length, '\0');
    std::array<unsigned char, 21> fields{};
    if (!readAll(descriptor, name.data(), length) ||
        !readAll(descriptor, fields.data(), fields.size())) {
        problem = "ends inside its header";
        return false;
    }
    if (!isPlainName(name)) {
        problem = "names \"" + name + "\", which is not a plain file name";
        return false;
    }
    header.name = name;
    header.program = (fields[0] & kProgram) != 0;
    header.modified = static_cast<std::int64_t>(getLittle(&fields[1], 8));
    header.size = getLittle(&fields[9], 8);
    header.crc = static_cast<std::uint32_t>(getLittle(&fields[17], 4));
    return true;
}

// Inflates the rest of `in` into `out`; the expanded bytes must be exactly `header`'s.
bool inflateInto(int in, int out, const Header& header, std::string& problem) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        problem = "cannot be expanded: zlib would not start";
        return false;
    }
    std::vector<unsigned char> input(kChunk), output(kChunk);
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END) {
        ssize_t got = ::read(in, input.data(), input.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            problem = got < 0 ? "cannot be read: " + reason() : "ends before its data does";
            ok = false;
            break;
        }
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        while (ok && stream.avail_in > 0 && status != Z_STREAM_END) {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                problem = "holds damaged data";
                ok = false;
                break;
            }
            std::size_t produced = output.size() - stream.avail_out;
            total += produced;
            crc = crc32(crc, output.data(), static_cast<uInt>(produced));
            if (total > header.size) {
                problem = "holds more data than its header says";
                ok = false;
            } else if (!writeAll(out, output.data(), produced)) {
                problem = "cannot be expanded: " + reason();
                ok = false;
            }
        }
        if (ok && status == Z_STREAM_END && stream.avail_in > 0) {
            problem = "has bytes after its data";
            ok = false;
        }
    }
    inflateEnd(&stream);
    if (ok && (total != header.size || crc != header.crc)) {
        problem = "holds damaged data (its size or checksum is wrong)";
        ok = false;
    }
    return ok;
}

}  // namespace

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

Result packFile(const std::string& source, const std::string& packed, const std::string& name) {
    if (!isPlainName(name) || name.size() > 255) return failure(name + ": not a plain file name");
    File in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (in.get() < 0 || ::fstat(in.get(), &status) != 0) return failure(source + ": " + reason());
    std::vector<unsigned char> data;
    std::vector<unsigned char> chunk(kChunk);
    for (;;) {
        ssize_t got = ::read(in.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure(source + ": " + reason());
        if (got == 0) break;
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    }
    uLongf room = compressBound(static_cast<uLong>(data.size()));
    std::vector<unsigned char> compressed(room);
    if (compress2(compressed.data(), &room, data.data(), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return failure(source + ": zlib could not compress it");
    }
    compressed.resize(room);

    std::vector<unsigned char> header(kMagic, kMagic + sizeof kMagic);
    header.push_back(static_cast<unsigned char>(name.size()));
    header.insert(header.end(), name.begin(), name.end());
    header.push_back((status.st_mode & 0111) ? kProgram : 0);
    putLittle(header, static_cast<std::uint64_t>(status.st_mtime), 8);
    putLittle(header, data.size(), 8);
    putLittle(header, crc32(crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())), 4);

    File out(::open(packed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0 || !writeAll(out.get(), header.data(), header.size()) ||
        !writeAll(out.get(), compressed.data(), compressed.size()) || !out.close()) {
        return failure(packed + ": " + reason());
    }
    return success();
}

bool isPackedFile(const std::string& path) {
    File in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char magic[sizeof kMagic];
    return in.get() >= 0 && readAll(in.get(), magic, sizeof magic) &&
           std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

Result expandFile(const std::string& packed, const std::string& folder, std::string& expandedName) {
    File in(::open(packed.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat packedStatus;
    if (in.get() < 0 || ::fstat(in.get(), &packedStatus) != 0) {
        return failure(packed + ": " + reason());
    }
    Header header;
    std::string problem;
    if (!readHeader(in.get(), header, problem)) return failure(packed + " " + problem);
    expandedName = header.name;
    std::string target = folder + "/" + header.name;
    std::string temporary = folder + "/." + header.name + ".unpacking";
    File out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                    header.program ? 0755 : 0644));
    if (out.get() < 0) return failure(temporary + ": " + reason());
    bool expanded = inflateInto(in.get(), out.get(), header, problem);
    if (expanded) {
        struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(header.modified), 0}};
        if (::futimens(out.get(), times) != 0 || ::fsync(out.get()) != 0) {
            problem = "cannot be expanded: " + reason();
            expanded = false;
        }
    }
    if (!out.close() && expanded) {
        problem = "cannot be expanded: " + reason();
        expanded = false;
    }
    if (!expanded) {
        ::unlink(temporary.c_str());
        return failure(packed + " " + problem);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        Result result = failure(target + ": " + reason());
        ::unlink(temporary.c_str());
        return result;
    }
    // The rename is on the disk once the folder is.
    File dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        return failure(target + ": expanded, but its folder cannot be flushed: " + reason());
    }
    // A packed file that carried its own name has just been replaced by what it held.
    struct stat now;
    bool stillThere = ::stat(packed.c_str(), &now) == 0 && now.st_dev == packedStatus.st_dev &&
                      now.st_ino == packedStatus.st_ino;
    if (stillThere && ::unlink(packed.c_str()) != 0) {
        return failure(packed + ": expanded, but it cannot be removed: " + reason());
    }
    return success();
}

}  // namespace pack
