// PNG files of 8-bit RGB or RGBA pictures, for the screenshots, the icons and the tests' sheets.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace png_file {

// Rows top first, each width * channels bytes, no padding; channels 3 (RGB) or 4 (RGBA).
struct Picture {
  int width = 0, height = 0, channels = 3;
  std::span<const uint8_t> pixels;
};

// The picture's PNG bytes; empty if it cannot be encoded (a size of 0, too few pixels).
std::vector<uint8_t> encode(const Picture& picture);
// Writes the file whole or reports false.
bool write(const std::filesystem::path& path, const Picture& picture);

}  // namespace png_file
