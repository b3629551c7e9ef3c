// Any file as "tarvik.obr". The loader either refuses it with its message and exit status 1, or
// gives five blocks whose leading words agree with the record's size bytes and which putimage
// draws without reading past them.
#include <string>

#include "display/grutiny.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "tests/fuzz/targets.h"

namespace {

constexpr const char* kTarget = "picture";
constexpr long kOffsets[5] = {0, 1408, 2816, 4224, 5688};

}  // namespace

void fuzz::picture(const uint8_t* data, size_t size) {
  work_in_scratch_folder();
  fresh_program();
  write_file("tarvik.obr", data, size);
  try {
    const QuietStderr quiet;
    obr_pxm();
  } catch (const headless::Exit& exit) {
    if (exit.status != 1) fault(kTarget, "refused with exit status " + std::to_string(exit.status));
    uvolni_mem();
    return;
  }
  const unsigned char* blocks[5] = {white_k, white_d, black_k, black_d, rub};
  for (int i = 0; i < 5; ++i) {
    const size_t at = static_cast<size_t>(kOffsets[i]);
    if (at + 2 > size) fault(kTarget, "a picture taken from past the end of the file");
    const unsigned char* b = blocks[i];
    if (b[0] + 256 * b[1] != data[at] - 1 || b[2] + 256 * b[3] != data[at + 1] - 1)
      fault(kTarget, "a block's words disagree with its record's size bytes");
    putimage(0, 0, b, gfx::kCopyPut);
  }
  uvolni_mem();
}
