#include "tools/ikona/ico.h"

namespace ico {

namespace {

void word(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void dword(std::vector<uint8_t>& out, uint32_t value) {
  word(out, value & 0xFFFF);
  word(out, value >> 16);
}

// A DIB as an icon holds it: the header counts the colour and the mask rows together, the rows
// go bottom up in BGRA, then the mask, one bit a pixel set where the picture is clear.
std::vector<uint8_t> bitmap(const png_file::Picture& p) {
  const int n = p.width;
  const size_t mask_row = (static_cast<size_t>(n) + 31) / 32 * 4;
  std::vector<uint8_t> out;
  dword(out, 40);
  dword(out, static_cast<uint32_t>(n));
  dword(out, static_cast<uint32_t>(2 * n));
  word(out, 1);
  word(out, 32);
  dword(out, 0);
  dword(out, static_cast<uint32_t>(static_cast<size_t>(n) * n * 4 + mask_row * n));
  for (int i = 0; i < 4; ++i) dword(out, 0);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      const uint8_t* rgba = &p.pixels[(static_cast<size_t>(y) * n + x) * 4];
      out.insert(out.end(), {rgba[2], rgba[1], rgba[0], rgba[3]});
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_row, 0);
    for (int x = 0; x < n; ++x) {
      if (p.pixels[(static_cast<size_t>(y) * n + x) * 4 + 3] == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> encode(const std::vector<png_file::Picture>& pictures) {
  std::vector<std::vector<uint8_t>> images;
  for (const png_file::Picture& p : pictures) {
    if (p.width != p.height || p.width < 1 || p.width > 256 || p.channels != 4 ||
        p.pixels.size() < static_cast<size_t>(p.width) * p.height * 4) {
      return {};
    }
    images.push_back(p.width > 64 ? png_file::encode(p) : bitmap(p));
    if (images.back().empty()) return {};
  }
  std::vector<uint8_t> out;
  word(out, 0);
  word(out, 1);  // an icon, not a cursor
  word(out, static_cast<unsigned>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = pictures[i].width;
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));  // 0 stands for 256
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
    out.push_back(0);  // not a palette picture
    out.push_back(0);
    word(out, 1);
    word(out, 32);
    dword(out, static_cast<uint32_t>(images[i].size()));
    dword(out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace ico
