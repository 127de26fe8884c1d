// Connects to a program's bus socket, posts one message to one of its windows, and reports
// whether the program kept the connection open:
//
//   bus-probe SOCKET WINDOW MESSAGE
//
// Prints "closed" and exits 0 when the program closed the connection within three seconds,
// "open" and exits 1 when it did not, "cannot connect: ..." and exits 2 when there was no
// connection to begin with. Run as another user, it shows that a program refuses strangers.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vandomar/BusSocket.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOCKET WINDOW MESSAGE\n", argv[0]);
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", argv[1]);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::printf("cannot connect: %s\n", std::strerror(errno));
        return 2;
    }
    std::vector<std::uint8_t> bytes =
        bus::postFrame(static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 0)),
                       static_cast<std::uint16_t>(std::strtoul(argv[3], nullptr, 0)));
    // The write may already fail when the program closed the connection at once.
    [[maybe_unused]] ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 3000) > 0) {
        char byte;
        ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n <= 0) {
            std::printf("closed\n");
            return 0;
        }
    }
    std::printf("open\n");
    return 1;
}
