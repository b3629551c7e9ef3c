// The icon file as Windows reads it: the directory's sizes and offsets, a bitmap's rows bottom
// up in BGRA with the mask set where the picture is clear, the large sizes as PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/ikona/ico.h"

namespace {

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

std::vector<uint8_t> square(int n) {
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + 1);
  return rgba;
}

TEST(Ico, DirectoryBitmapAndPngEntries) {
  // A 2x2 picture: top left clear, the others opaque and each of its own colour.
  const std::vector<uint8_t> small = {1, 2, 3, 0, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 128};
  const std::vector<uint8_t> large = square(256);
  const std::vector<uint8_t> file = ico::encode({{2, 2, 4, small}, {256, 256, 4, large}});
  ASSERT_GE(file.size(), 6u + 2 * 16);
  EXPECT_EQ(le(file, 0, 2), 0u);
  EXPECT_EQ(le(file, 2, 2), 1u);
  EXPECT_EQ(le(file, 4, 2), 2u);

  // The entries: the sizes (256 written as 0), 32 bits, and images that tile the file.
  EXPECT_EQ(file[6], 2);
  EXPECT_EQ(file[22], 0);
  for (size_t e = 0; e < 2; ++e) {
    EXPECT_EQ(le(file, 6 + 16 * e + 4, 2), 1u) << e;
    EXPECT_EQ(le(file, 6 + 16 * e + 6, 2), 32u) << e;
  }
  const uint32_t size0 = le(file, 14, 4), at0 = le(file, 18, 4), size1 = le(file, 30, 4), at1 = le(file, 34, 4);
  EXPECT_EQ(at0, 6u + 2 * 16);
  EXPECT_EQ(at1, at0 + size0);
  EXPECT_EQ(file.size(), at1 + size1);

  // The bitmap: twice the height for colour and mask, the bottom row first.
  EXPECT_EQ(le(file, at0, 4), 40u);
  EXPECT_EQ(le(file, at0 + 4, 4), 2u);
  EXPECT_EQ(le(file, at0 + 8, 4), 4u);
  EXPECT_EQ(le(file, at0 + 14, 2), 32u);
  const std::vector<uint8_t> colours(file.begin() + at0 + 40, file.begin() + at0 + 56);
  EXPECT_EQ(colours, (std::vector<uint8_t>{9, 8, 7, 255, 12, 11, 10, 128, 3, 2, 1, 0, 6, 5, 4, 255}));
  // Mask rows of four bytes, the bottom one clear of bits, the top one marking its first pixel.
  EXPECT_EQ(size0, 40u + 16 + 2 * 4);
  EXPECT_EQ(le(file, at0 + 56, 4), 0u);
  EXPECT_EQ(le(file, at0 + 60, 4), 0x80u);

  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + at1, file.begin() + at1 + 8), signature);
}

TEST(Ico, RefusesPicturesItCannotHold) {
  const std::vector<uint8_t> rgba = square(300);
  const std::vector<uint8_t> rgb(2 * 2 * 3);
  EXPECT_TRUE(ico::encode({{2, 3, 4, rgba}}).empty()) << "not square";
  EXPECT_TRUE(ico::encode({{300, 300, 4, rgba}}).empty()) << "larger than 256";
  EXPECT_TRUE(ico::encode({{2, 2, 3, rgb}}).empty()) << "no alpha";
  EXPECT_TRUE(ico::encode({{4, 4, 4, rgb}}).empty()) << "fewer pixels than the size";
}

}  // namespace
