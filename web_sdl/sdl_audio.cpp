// SDL's audio in the browser: a thread of the library calls the program's callback a buffer at a time,
// at the buffer's pace, and hands every buffer that is not silent to the page, which plays it with
// Web Audio. The page's audio starts with the first such buffer.
#include <SDL/SDL.h>
#include <emscripten/emscripten.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <vector>

namespace {

SDL_AudioSpec opened{};
std::atomic<int> paused{1};
bool threadStarted = false;
pthread_t audioThread;

void SleepMicroseconds(long microseconds) {
  timespec pause{microseconds / 1000000, microseconds % 1000000 * 1000};
  nanosleep(&pause, nullptr);
}

void* FeedPage(void*) {
  std::vector<Sint16> samples(opened.samples);
  const long bufferMicroseconds = 1000000L * opened.samples / opened.freq;
  for (;;) {
    SleepMicroseconds(bufferMicroseconds);
    if (paused.load() != 0) continue;
    std::fill(samples.begin(), samples.end(), Sint16{0});
    opened.callback(opened.userdata, reinterpret_cast<Uint8*>(samples.data()),
                    static_cast<int>(samples.size() * sizeof(Sint16)));
    if (std::all_of(samples.begin(), samples.end(), [](Sint16 sample) { return sample == 0; })) continue;
    // Waited for: the page copies the samples before the next buffer is made.
    MAIN_THREAD_EM_ASM({ Module.page.playSamples($0, $1, $2); }, samples.data(), static_cast<int>(samples.size()),
                       opened.freq);
  }
  return nullptr;
}

}  // namespace

// Mono 16-bit samples in the machine's order, which is what the page plays; any other wish is refused.
int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
  if (threadStarted || desired == nullptr || desired->callback == nullptr || desired->format != AUDIO_S16SYS ||
      desired->channels != 1 || desired->freq <= 0 || desired->samples == 0) {
    SDL_SetError("only one mono 16-bit audio stream is played here");
    return -1;
  }
  opened = *desired;
  if (obtained != nullptr) *obtained = opened;
  if (pthread_create(&audioThread, nullptr, FeedPage, nullptr) != 0) {
    SDL_SetError("Not enough resources to create thread");
    return -1;
  }
  threadStarted = true;
  return 0;
}

void SDL_PauseAudio(int pauseOn) { paused.store(pauseOn != 0 ? 1 : 0); }
