#include "bus/Connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace bus {

namespace {

bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

Connection::~Connection() { ::close(fd_); }

bool Connection::write(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(writeLock_);
    if (shut_) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n =
            ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
            continue;
        }
        break;
    }
    if (done == bytes.size()) return true;
    // Half a frame on the wire would make the rest of the stream meaningless.
    shut_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    return false;
}

void Connection::shut() {
    std::lock_guard<std::mutex> lock(writeLock_);
    shut_ = true;
    ::shutdown(fd_, SHUT_RDWR);
}

bool peerCredentials(int fd, uid_t& uid, pid_t& pid) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    uid = credentials.uid;
    pid = credentials.pid;
    return true;
}

int listenAt(const std::string& path, std::string& error) {
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        error = "the socket path " + path + " is too long";
        return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return -1;
    }
    ::unlink(path.c_str());  // left by an ended program that had our process id
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        error = "cannot listen at " + path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

ConnectOutcome connectTo(const std::string& path, pid_t expected,
                         std::shared_ptr<Connection>& out) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return ConnectOutcome::Unreachable;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return ConnectOutcome::Unreachable;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        int error = errno;
        ::close(fd);
        // EAGAIN: its backlog is full, so it is alive but not taking connections (stopped).
        return error == ECONNREFUSED || error == ENOENT ? ConnectOutcome::Gone
                                                        : ConnectOutcome::Unreachable;
    }
    uid_t uid = 0;
    pid_t pid = 0;
    if (!peerCredentials(fd, uid, pid) || uid != ::geteuid() || pid != expected) {
        ::close(fd);
        return ConnectOutcome::Unreachable;
    }
    out = std::make_shared<Connection>(fd, expected);
    return ConnectOutcome::Connected;
}

}  // namespace bus
