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
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bus/BusFolder.h"
#include "bus/Connection.h"
#include "bus/Frame.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    const pid_t target = std::atoi(argv[1]);
    std::string error;
    std::optional<std::string> folder = bus::openBusFolder(error);
    if (!folder) {
        std::fprintf(stderr, "bus-flood: %s\n", error.c_str());
        return 1;
    }
    std::shared_ptr<bus::Connection> connection;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bus::connectTo(bus::socketPath(*folder, target), target, connection) !=
           bus::ConnectOutcome::Connected) {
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

    bus::Frame frame;
    frame.kind = bus::FrameKind::Broadcast;
    frame.body.message = 0;  // WM_NULL
    const std::vector<std::uint8_t> bytes = *bus::encodeFrame(frame);
    while (connection->write(bytes)) {
    }
    return 0;
}
