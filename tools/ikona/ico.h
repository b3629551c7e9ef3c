// A Windows icon file of several sizes of one RGBA picture.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/png/png_file.h"

namespace ico {

// Each picture square, 1 to 256 pixels wide, RGBA. The largest sizes (above 64) are stored as
// PNG, as Windows Vista and later read them; the others as 32-bit bitmaps with their mask,
// which every reader of icons knows. Empty if a picture does not fit.
std::vector<uint8_t> encode(const std::vector<png_file::Picture>& pictures);

}  // namespace ico
