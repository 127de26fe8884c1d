// Reading the file an item names as its icon. Any peer can name any path, so only a regular
// file is opened, and only as much of it as an icon picture can be is read: a pipe, a device
// or a folder is refused at once instead of blocking Program Manager or filling its memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace progman {

constexpr std::size_t kLargestIconFile = 4u << 20;

// The bytes of the icon file `hostPath`; nullopt with `error` set when it is not one to read.
std::optional<std::vector<unsigned char>> readIconFile(const std::string& hostPath,
                                                       std::string& error);

}  // namespace progman
