// The bus as bytes on a socket, for tools that test how a program bears what arrives on it: a
// frame from a stranger, a flood of frames. Programs reach each other through the classic calls
// (PostMessage, SendMessage, DDE), never through this.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bus {

// Where the program with process id `program` of this user listens; nullopt with `error` set
// when this user's bus folder cannot be used.
std::optional<std::string> programSocketPath(pid_t program, std::string& error);

// Frames as they go on the wire, length word included: `message` (with wParam and lParam 0)
// posted to the window `window` of the receiving program, or broadcast to all its top-level
// windows without waiting for an answer.
std::vector<std::uint8_t> postFrame(std::uint16_t window, std::uint16_t message);
std::vector<std::uint8_t> broadcastFrame(std::uint16_t message);

}  // namespace bus
