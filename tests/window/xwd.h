// The picture of a window as xwd writes it: a big-endian header, the colour map, the pixels.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Capture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// The pixels as 0xRRGGBB, or nothing when the data is not a 32-bit picture.
std::optional<Capture> parse_xwd(const std::string& data);
