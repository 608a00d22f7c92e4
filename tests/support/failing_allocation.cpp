// The global operator new and delete of a test program, with the failure of Allocation_FailNext.
// Every form is replaced, so that each block is freed by the allocator that made it, also in the
// sanitizer builds, whose own operators would otherwise meet blocks from malloc.
#include "support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> failNext{false};

void* Allocate(std::size_t sizeBytes) {
  if (failNext.load(std::memory_order_relaxed) && failNext.exchange(false)) throw std::bad_alloc();
  void* block = std::malloc(sizeBytes == 0 ? 1 : sizeBytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateOrNull(std::size_t sizeBytes) noexcept {
  try {
    return Allocate(sizeBytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void Allocation_FailNext() { failNext.store(true); }

void* operator new(std::size_t sizeBytes) { return Allocate(sizeBytes); }
void* operator new[](std::size_t sizeBytes) { return Allocate(sizeBytes); }
void* operator new(std::size_t sizeBytes, const std::nothrow_t&) noexcept { return AllocateOrNull(sizeBytes); }
void* operator new[](std::size_t sizeBytes, const std::nothrow_t&) noexcept { return AllocateOrNull(sizeBytes); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
