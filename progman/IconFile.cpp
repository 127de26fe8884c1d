#include "IconFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace progman {

namespace {

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool regularFile(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

std::optional<std::vector<unsigned char>> readIconFile(const std::string& hostPath,
                                                       std::string& error) {
    auto cannotRead = [&](const char* why) {
        error = "cannot read the icon " + hostPath + ": " + why;
        return std::nullopt;
    };
    auto tooLarge = [&] {
        error = "the icon " + hostPath + " is larger than an icon picture can be";
        return std::nullopt;
    };
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0) return cannotRead(std::strerror(errno));
    if (!regularFile(status)) return cannotRead("it is not a file");
    // Opened without waiting, in case it was replaced by a pipe since it was looked at.
    OpenFile file(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return cannotRead(std::strerror(errno));
    if (::fstat(file.fd(), &status) != 0 || !regularFile(status))
        return cannotRead("it is not a file");
    if (static_cast<std::size_t>(status.st_size) > kLargestIconFile) return tooLarge();
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    for (;;) {
        ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return cannotRead(std::strerror(errno));
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > kLargestIconFile) return tooLarge();
    }
}

}  // namespace progman
