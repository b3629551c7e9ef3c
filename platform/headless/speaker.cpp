#include <optional>

#include "platform/headless.h"
#include "platform/headless/parts.h"
#include "platform/speaker.h"

namespace {

std::vector<headless::Tone> record;
std::optional<headless::Tone> sounding;

}  // namespace

namespace headless::speaker {

void reset() {
  record.clear();
  sounding.reset();
}

}  // namespace headless::speaker

namespace headless {

const std::vector<Tone>& tones() { return record; }
void clear_tones() { record.clear(); }

}  // namespace headless

// The older half goes once the record holds twice what it keeps: the cost of a tone stays
// that of one push, and the memory bounded.
void nosound() {
  if (!sounding) return;
  sounding->length_ms = headless::now_ms() - sounding->start_ms;
  if (record.size() >= 2 * headless::kTonesKept)
    record.erase(record.begin(), record.end() - static_cast<std::ptrdiff_t>(headless::kTonesKept));
  record.push_back(*sounding);
  sounding.reset();
}

// A new tone ends the one sounding. Frequency 0 is silence.
void sound(unsigned hz) {
  nosound();
  if (hz != 0) sounding = headless::Tone{hz, headless::now_ms(), 0};
}
