// Any file as "setpal.cfg": entry k takes the colour of byte k for the bytes there are, up to
// sixteen; the entries past the end of the file keep their colours.
#include <string>

#include "display/grutiny.h"
#include "platform/graphics.h"
#include "tests/fuzz/targets.h"

void fuzz::palette(const uint8_t* data, size_t size) {
  work_in_scratch_folder();
  fresh_program();
  write_file("setpal.cfg", data, size);
  uint32_t before[16];
  for (int k = 0; k < 16; ++k) {
    setpalette(k, vestavena_paleta[k]);
    before[k] = palette_rgb(getpalette_entry(k));
  }
  paleta();
  for (int k = 0; k < 16; ++k) {
    const uint32_t expected = static_cast<size_t>(k) < size ? palette_rgb(data[k]) : before[k];
    if (palette_rgb(getpalette_entry(k)) != expected)
      fault("palette", "entry " + std::to_string(k) + " has the wrong colour");
  }
}
