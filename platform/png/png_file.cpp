/*
 * Encodes a picture in memory through libpng's simplified API, then writes the finished bytes to
 * disk. Encoding comes first, so a picture that fails to encode leaves an existing file untouched.
 */
#include "platform/png/png_file.h"

#include <png.h>

#include <fstream>

namespace png_file {

std::vector<uint8_t> encode(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || (picture.channels != 3 && picture.channels != 4)) return {};
  const size_t row = static_cast<size_t>(picture.width) * picture.channels;
  // libpng gets only a pointer, so the length is checked here: 2 by 2 RGB needs 12 bytes.
  if (picture.pixels.size() < row * picture.height) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = picture.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  std::vector<uint8_t> bytes;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr) != 0) {
    bytes.resize(size);
    const bool written =
        png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr) != 0;
    // A failed second call empties the vector, which write takes as failure.
    bytes.resize(written ? size : 0);
  }
  png_image_free(&image);
  return bytes;
}

bool write(const std::filesystem::path& path, const Picture& picture) {
  const std::vector<uint8_t> bytes = encode(picture);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so a late write error still shows in the result.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace png_file
