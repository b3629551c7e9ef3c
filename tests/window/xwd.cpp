/*
 * Turns the bytes of an xwd dump into rows of packed colours. The header supplies sizes, masks and
 * byte order, the length is checked against them, and only then are pixels read.
 */
#include "tests/window/xwd.h"

std::optional<Capture> parse_xwd(const std::string& data) {
  auto field = [&](int i) -> uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  };
  // The last header word read is number 19, bytes 76 to 79, so 100 bytes cover every field call.
  if (data.size() < 100) return std::nullopt;
  const uint32_t header = field(0), width = field(4), height = field(5), byte_order = field(7);
  const uint32_t bits = field(11), line = field(12), ncolours = field(19);
  const uint32_t red = field(14), green = field(15), blue = field(16);
  if (bits != 32 || width == 0 || height == 0) return std::nullopt;
  // Pixels follow the header and 12 bytes for each colour map entry; ull keeps the product in 64
  // bits.
  const size_t pixels = header + 12ull * ncolours;
  if (data.size() < pixels + static_cast<size_t>(line) * height) return std::nullopt;
  // Shifts mask and value together until the mask's lowest set bit is at bit 0: 0x123456 under
  // 0xFF00 gives 0x34. A zero mask would never leave the loop.
  auto channel = [](uint32_t value, uint32_t mask) {
    if (mask == 0) return 0u;
    while (!(mask & 1)) {
      mask >>= 1;
      value >>= 1;
    }
    return value & mask;
  };
  Capture capture;
  capture.width = static_cast<int>(width);
  capture.height = static_cast<int>(height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + pixels + y * line + 4 * x;
      const uint32_t value = byte_order == 0 ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                             : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
      capture.rgb.push_back(channel(value, red) << 16 | channel(value, green) << 8 | channel(value, blue));
    }
  }
  return capture;
}
