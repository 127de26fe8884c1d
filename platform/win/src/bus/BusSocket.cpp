#include "vandomar/BusSocket.h"

#include "bus/BusFolder.h"
#include "bus/Frame.h"

namespace bus {

std::optional<std::string> programSocketPath(pid_t program, std::string& error) {
    std::optional<std::string> folder = openBusFolder(error);
    if (!folder) return std::nullopt;
    return socketPath(*folder, program);
}

namespace {

std::vector<std::uint8_t> encoded(FrameKind kind, std::uint16_t target, std::uint16_t message) {
    Frame frame;
    frame.kind = kind;
    frame.target = target;
    frame.body.message = message;
    return *encodeFrame(frame);  // a frame without texts or memory always fits
}

}  // namespace

std::vector<std::uint8_t> postFrame(std::uint16_t window, std::uint16_t message) {
    return encoded(FrameKind::Post, window, message);
}

std::vector<std::uint8_t> broadcastFrame(std::uint16_t message) {
    return encoded(FrameKind::Broadcast, 0, message);
}

}  // namespace bus
