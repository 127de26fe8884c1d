// Keeps a program busy with other programs' messages: connects to the bus socket of the program
// with process id PID and broadcasts WM_NULL to its top-level windows as fast as it takes them,
// until the program goes.
//
//   bus-flood PID
//
// Prints "flooding" once connected. Exits 0 when the program ended while it was being flooded,
// 1 when the program ended, or after a minute still took no connection, before it was reached.
// A loaded machine can take seconds to bring a program as far as its bus; while the program is
// there, it is given that time.
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "vandomar/BusSocket.h"

namespace {

// A write that finds no room for this long gives up, as the programs' own writes do.
constexpr int kWriteTimeoutSeconds = 5;

// A connected socket, or -1 while nothing takes the connection.
int connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    timeval timeout{kWriteTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return fd;
}

// Writes all of `bytes`; false once the program no longer takes them.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    const pid_t target = std::atoi(argv[1]);
    std::string error;
    std::optional<std::string> path = bus::programSocketPath(target, error);
    if (!path) {
        std::fprintf(stderr, "bus-flood: %s\n", error.c_str());
        return 1;
    }
    int fd = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((fd = connectTo(*path)) < 0) {
        if (::kill(target, 0) != 0 && errno == ESRCH) {
            std::fprintf(stderr, "bus-flood: program %d ended before it took a connection\n",
                         target);
            return 1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "bus-flood: program %d took no connection in a minute\n", target);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("flooding\n");
    std::fflush(stdout);

    const std::vector<std::uint8_t> bytes = bus::broadcastFrame(0);  // WM_NULL
    while (writeAll(fd, bytes)) {
    }
    ::close(fd);
    return 0;
}
