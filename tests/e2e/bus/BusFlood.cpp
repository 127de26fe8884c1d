// Keeps a program busy with other programs' messages: connects to the bus socket of the program
// with process id PID and broadcasts WM_NULL to its top-level windows as fast as it takes them,
// until the program goes.
//
//   bus-flood PID
//
// Prints "flooding" once connected. Exits 0 when the program ended while it was being flooded,
// 1 when no connection could be made within five seconds.
#include <unistd.h>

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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bus::connectTo(bus::socketPath(*folder, target), target, connection) !=
           bus::ConnectOutcome::Connected) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "bus-flood: program %d does not take connections\n", target);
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
