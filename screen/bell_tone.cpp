// The bell of code 7: a square-wave tone, like the PC speaker's, rendered on SDL's audio thread.
#include "screen/bell_tone.h"

#include <SDL/SDL.h>

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr double kBellFrequencyHz = 783.99;
constexpr uint32_t kBellDurationMs = 200;
constexpr int kSampleRateHz = 22050;
constexpr Sint16 kAmplitude = 6000;

// The ringing thread hands a tone to the audio thread through these two words: the phase step
// (a fraction of a period in units of 2^-32) first, then the sample count with release, which
// the audio thread takes with acquire, so it always reads the step that belongs to the count.
std::atomic<uint32_t> tonePhaseStep{0};
std::atomic<uint32_t> toneSamplesQueued{0};

// Off until the process allows sound; then opened on the first ring, or found unavailable then.
// Written by the main thread before the program thread exists, then by the ringing thread alone.
enum class AudioDevice { Off, Untried, Open, Unavailable };
std::atomic<AudioDevice> audioDevice{AudioDevice::Off};

// Runs on SDL's audio thread. The tone in progress belongs to that thread alone; a new ring
// replaces what is left of it.
void RenderTone(void*, Uint8* stream, int lengthBytes) {
  static uint32_t samplesLeft = 0;
  static uint32_t phase = 0;
  static uint32_t phaseStep = 0;
  if (const uint32_t queued = toneSamplesQueued.exchange(0, std::memory_order_acquire)) {
    samplesLeft = queued;
    phaseStep = tonePhaseStep.load(std::memory_order_relaxed);
    phase = 0;
  }
  auto* samples = reinterpret_cast<Sint16*>(stream);
  for (int i = 0; i < lengthBytes / 2; ++i) {
    if (samplesLeft == 0) {
      samples[i] = 0;
      continue;
    }
    --samplesLeft;
    samples[i] = phase < 0x80000000u ? kAmplitude : static_cast<Sint16>(-kAmplitude);
    phase += phaseStep;
  }
}

// SDL's audio starts here rather than with SDL: the board may never ring, and looking for a sound
// device costs time at start-up.
bool AudioDeviceOpen() {
  if (audioDevice.load() == AudioDevice::Untried) {
    Platform_QuietSoundLibrary();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = RenderTone;
    // No SDL_AudioSpec of our own back: SDL converts to the device's format.
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_OpenAudio(&wanted, nullptr) == 0;
    audioDevice.store(opened ? AudioDevice::Open : AudioDevice::Unavailable);
    if (opened) SDL_PauseAudio(0);
  }
  return audioDevice.load() == AudioDevice::Open;
}

}  // namespace

void Bell_AllowSound() {
  AudioDevice off = AudioDevice::Off;
  audioDevice.compare_exchange_strong(off, AudioDevice::Untried);
}

void Bell_Ring() {
  if (!AudioDeviceOpen()) return;
  tonePhaseStep.store(static_cast<uint32_t>(kBellFrequencyHz / kSampleRateHz * 4294967296.0),
                      std::memory_order_relaxed);
  toneSamplesQueued.store(kSampleRateHz * kBellDurationMs / 1000, std::memory_order_release);
}
