// Writes an XRGB8888 picture as a PNG file (screenshots of scripted runs and tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// `pixels` is row-major 0x00RRGGBB with `stride` pixels a row. False with `error` set when
// the file cannot be written.
// With `transparent`, pixels of that colour become fully transparent (an RGBA picture), as
// icons need.
bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int stride, std::string& error,
              std::optional<std::uint32_t> transparent = std::nullopt);

}  // namespace core
