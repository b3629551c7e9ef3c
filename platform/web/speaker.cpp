// The speaker as a WebAudio square wave. One oscillator runs for the whole visit; a tone
// change moves its frequency, and a gain fades in and out over 2 ms against clicks.
#include <emscripten.h>

#include "platform/speaker.h"
#include "platform/web/parts.h"

namespace {

EM_JS(void, web_audio_unlock, (), {
  if (!Module.speaker) {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    const context = new AudioContextClass();
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start();
    Module.speaker = {context, oscillator, gain};
  }
  if (Module.speaker.context.state === 'suspended') Module.speaker.context.resume();
});

// Until the first click there is no sound: the tones are dropped, the program runs on. The
// page's sound switch (Module.silent) keeps the speaker quiet the same way.
EM_JS(void, web_tone, (unsigned hz), {
  const speaker = Module.speaker;
  if (!speaker) return;
  if (Module.silent) hz = 0;
  const now = speaker.context.currentTime;
  const level = speaker.gain.gain;
  level.cancelScheduledValues(now);
  level.setValueAtTime(level.value, now);
  if (hz) speaker.oscillator.frequency.setValueAtTime(hz, now);
  level.linearRampToValueAtTime(hz ? 0.15 : 0, now + 0.002);
});

}  // namespace

namespace web::audio {

void unlock() { web_audio_unlock(); }

}  // namespace web::audio

void sound(unsigned hz) { web_tone(hz); }

void nosound() { web_tone(0); }
