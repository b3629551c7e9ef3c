// The speaker as a square wave in the audio stream. The program's tone changes are kept as
// a timeline of segments with their lengths, which the audio thread plays in order, so even
// a tone shorter than one audio buffer is heard for its full length.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/sdl/parts.h"
#include "platform/speaker.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kRate = 48000;
constexpr float kVolume = 0.15f;
constexpr float kRampSeconds = 0.002f;   // fade in and out, against clicks
constexpr size_t kMaxSegments = 64;
// The stream plays this far behind the program, so that a tone's end is known before it is
// played even when the program wakes late from its wait: its length is then the one asked for.
constexpr int64_t kLeadSamples = kRate * 40 / 1000;

struct Segment {
  unsigned hz;
  int64_t length;    // samples; open until the next change
  bool open;
  int64_t played = 0;
};

struct Speaker {
  std::mutex mutex;
  SDL_AudioDeviceID device = 0;
  std::deque<Segment> timeline;
  Steady::time_point last_change{};
  // The audio thread's own.
  double phase = 0;
  float gain = 0;
  unsigned fading_hz = 0;   // the tone that fades out after the program turned it off
};

Speaker speaker;

// With the lock held: the open segment gets its length, less what the waits overslept, and a
// new one begins. A silence the stream has caught up with is drawn out to the lead again.
void change_locked(unsigned hz) {
  const auto now = Steady::now();
  const int64_t overslept_us = sdl::clock::take_overslept_us();
  if (speaker.timeline.empty()) speaker.timeline.push_back(Segment{0, kLeadSamples, false});
  Segment& last = speaker.timeline.back();
  if (last.open) {
    const int64_t us =
        std::chrono::duration_cast<std::chrono::microseconds>(now - speaker.last_change).count() - overslept_us;
    last.length = std::max<int64_t>(us, 0) * kRate / 1'000'000;
    if (last.hz == 0) last.length = std::max(last.length, last.played + kLeadSamples);
    last.open = false;
  }
  speaker.last_change = now;
  if (speaker.timeline.size() >= kMaxSegments) speaker.timeline.pop_front();
  speaker.timeline.push_back(Segment{hz, 0, true});
}

// Band-limited step, so that a 5 kHz tone does not fold back into lower noise.
float blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1);
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return static_cast<float>(t * t + t + t + 1);
  }
  return 0;
}

void fill(void*, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int samples = bytes / static_cast<int>(sizeof(float));
  const float ramp = 1.0f / (kRampSeconds * kRate);
  std::lock_guard guard(speaker.mutex);
  for (int i = 0; i < samples; ++i) {
    while (speaker.timeline.size() > 1 && !speaker.timeline.front().open &&
           speaker.timeline.front().played >= speaker.timeline.front().length) {
      speaker.timeline.pop_front();
    }
    unsigned hz = 0;
    if (!speaker.timeline.empty()) {
      Segment& now = speaker.timeline.front();
      if (now.open || now.played < now.length) hz = now.hz;
      ++now.played;
    }
    if (hz) speaker.fading_hz = hz;
    const double dt = std::min(speaker.fading_hz / static_cast<double>(kRate), 0.45);
    speaker.gain = hz ? std::min(1.0f, speaker.gain + ramp) : std::max(0.0f, speaker.gain - ramp);
    float value = 0;
    if (speaker.gain > 0 && dt > 0) {
      value = speaker.phase < 0.5 ? 1.0f : -1.0f;
      value += blep(speaker.phase, dt);
      value -= blep(std::fmod(speaker.phase + 0.5, 1.0), dt);
      speaker.phase = std::fmod(speaker.phase + dt, 1.0);
    }
    out[i] = value * speaker.gain * kVolume;
  }
}

}  // namespace

namespace sdl::audio {

void open() {
  sdl::quiet::audio_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;   // about 11 ms
  want.callback = fill;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return;
  {
    std::lock_guard guard(speaker.mutex);
    speaker.device = device;
  }
  SDL_PauseAudioDevice(device, 0);
}

// A device that goes away (unplugged, its server ended) leaves the game silent, as no device
// at the start does.
bool handle(const SDL_Event& event) {
  if (event.type != SDL_AUDIODEVICEREMOVED || event.adevice.iscapture) return false;
  {
    std::lock_guard guard(speaker.mutex);
    if (speaker.device == 0 || event.adevice.which != speaker.device) return true;
  }
  std::fputs("dama: the audio device went away; going on without sound\n", stderr);
  close();
  return true;
}

void close() {
  SDL_AudioDeviceID device;
  {
    std::lock_guard guard(speaker.mutex);
    device = speaker.device;
    speaker.device = 0;
  }
  if (device) SDL_CloseAudioDevice(device);
}

}  // namespace sdl::audio

// Without an audio device the program runs silent.
void sound(unsigned hz) {
  std::lock_guard guard(speaker.mutex);
  if (speaker.device) change_locked(hz);
}

void nosound() {
  std::lock_guard guard(speaker.mutex);
  if (speaker.device) change_locked(0);
}
