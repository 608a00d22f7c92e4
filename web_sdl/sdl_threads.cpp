// SDL's threads and tick count in the browser: the thread library's own threads (each a worker of the
// page), and the milliseconds of the monotonic clock since the first reading.
#include <SDL/SDL.h>
#include <pthread.h>

#include <chrono>
#include <new>

struct SDL_Thread {
  pthread_t thread;
  int (*entry)(void*);
  void* data;
  int status;
};

namespace {

void* RunThread(void* started) {
  auto* thread = static_cast<SDL_Thread*>(started);
  thread->status = thread->entry(thread->data);
  return nullptr;
}

const std::chrono::steady_clock::time_point ticksOrigin = std::chrono::steady_clock::now();

}  // namespace

SDL_Thread* SDL_CreateThread(int (*entry)(void*), void* data) {
  auto* thread = new (std::nothrow) SDL_Thread{{}, entry, data, 0};
  if (thread == nullptr) {
    SDL_SetError("Out of memory");
    return nullptr;
  }
  if (pthread_create(&thread->thread, nullptr, RunThread, thread) != 0) {
    delete thread;
    SDL_SetError("Not enough resources to create thread");
    return nullptr;
  }
  return thread;
}

void SDL_WaitThread(SDL_Thread* thread, int* status) {
  if (thread == nullptr) return;
  pthread_join(thread->thread, nullptr);
  if (status != nullptr) *status = thread->status;
  delete thread;
}

Uint32 SDL_GetTicks() {
  const auto elapsed = std::chrono::steady_clock::now() - ticksOrigin;
  return static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
