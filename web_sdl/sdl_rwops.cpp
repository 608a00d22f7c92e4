// SDL's reading of memory and of BMP pictures in the browser: a constant memory block read through an
// SDL_RWops, and uncompressed BMP files of 8, 24 or 32 bits a pixel made into 32-bit surfaces.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

// Moves the read position and returns its new distance from the start of the block. Any whence
// other than RW_SEEK_SET and RW_SEEK_CUR counts from the end.
int SeekMemory(SDL_RWops* context, int offset, int whence) {
  Uint8* base = context->hidden.mem.base;
  Uint8* position = whence == RW_SEEK_SET   ? base + offset
                    : whence == RW_SEEK_CUR ? context->hidden.mem.here + offset
                                            : context->hidden.mem.stop + offset;
  // A target beyond either end stops at that end: in a block of 100 bytes, 20 past the end gives
  // 100 and 20 before it gives 80.
  position = std::clamp(position, base, context->hidden.mem.stop);
  context->hidden.mem.here = position;
  return static_cast<int>(position - base);
}

int ReadMemory(SDL_RWops* context, void* target, int size, int count) {
  if (size <= 0 || count <= 0) return 0;
  const size_t left = static_cast<size_t>(context->hidden.mem.stop - context->hidden.mem.here);
  // Only whole items are read: with 10 bytes left and items of 4, two are copied and the last 2
  // bytes stay unread.
  const size_t whole = std::min(static_cast<size_t>(count), left / static_cast<size_t>(size));
  std::memcpy(target, context->hidden.mem.here, whole * static_cast<size_t>(size));
  context->hidden.mem.here += whole * static_cast<size_t>(size);
  return static_cast<int>(whole);
}

int RefuseWrite(SDL_RWops*, const void*, int, int) {
  SDL_SetError("the memory is read-only");
  return -1;
}

// Frees the context alone; the memory block stays with whoever passed it in.
int CloseMemory(SDL_RWops* context) {
  std::free(context);
  return 0;
}

// Builds a little-endian number from its highest byte down, so 0x28 0x01 gives 0x0128. The caller
// must keep at + count within bytes, and count to 4 at most.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

SDL_Surface* Decode(const std::vector<uint8_t>& file) {
  if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != 'B' || file[1] != 'M') return nullptr;
  const uint32_t pixelOffset = Little(file, 10, 4);
  const auto width = static_cast<int32_t>(Little(file, 18, 4));
  const auto height = static_cast<int32_t>(Little(file, 22, 4));
  const uint32_t bits = Little(file, 28, 2);
  const uint32_t compression = Little(file, 30, 4);
  uint32_t paletteEntries = Little(file, 46, 4);
  if (width <= 0 || height == 0 || compression != 0 || (bits != 8 && bits != 24 && bits != 32)) return nullptr;
  // A BMP that gives 0 palette entries has the full 256.
  if (paletteEntries == 0) paletteEntries = 256;
  const bool bottomUp = height > 0;
  const int rows = bottomUp ? height : -height;
  // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as
  // 16.
  const size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  const size_t paletteAt = kFileHeaderBytes + Little(file, 14, 4);
  if (pixelOffset + rowBytes * static_cast<size_t>(rows) > file.size()) return nullptr;
  if (bits == 8 && paletteAt + paletteEntries * 4 > file.size()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, rows, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < rows; ++y) {
    // A positive height means the bottom row is stored first, so with 3 rows the surface's row 0
    // comes from stored row 2.
    const size_t from = pixelOffset + rowBytes * static_cast<size_t>(bottomUp ? rows - 1 - y : y);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      if (bits == 8) {
        // An index past a short palette takes its last entry.
        const uint32_t index = std::min<uint32_t>(file[from + static_cast<size_t>(x)], paletteEntries - 1);
        // Blue, green and red lie in that order, so three little-endian bytes give 0xRRGGBB, which
        // fits the surface's masks.
        row[x] = Little(file, paletteAt + index * 4, 3);
      } else {
        row[x] = Little(file, from + static_cast<size_t>(x) * bits / 8, 3);
      }
    }
  }
  return surface;
}

}  // namespace

SDL_RWops* SDL_RWFromConstMem(const void* memory, int size) {
  auto* context = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  if (context == nullptr) {
    SDL_SetError("Out of memory");
    return nullptr;
  }
  context->seek = SeekMemory;
  context->read = ReadMemory;
  context->write = RefuseWrite;
  context->close = CloseMemory;
  auto* base = static_cast<Uint8*>(const_cast<void*>(memory));
  context->hidden.mem.base = base;
  context->hidden.mem.here = base;
  context->hidden.mem.stop = base + size;
  return context;
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* source, int freeSource) {
  if (source == nullptr) return nullptr;
  std::vector<uint8_t> file;
  uint8_t block[4096];
  // Items of one byte make the result a byte count; 0 or an error ends the loop.
  for (int got; (got = source->read(source, block, 1, sizeof block)) > 0;) file.insert(file.end(), block, block + got);
  if (freeSource != 0) source->close(source);
  SDL_Surface* surface = Decode(file);
  if (surface == nullptr) SDL_SetError("not an uncompressed BMP of 8, 24 or 32 bits");
  return surface;
}
