// Stand-ins, linked into a test build of the board in place of the runtime's own, that fail the step
// which the environment variable DISPATCH_TEST_FAULT names and otherwise behave as the real ones:
// "composition-strip" and "input-method" stop the start-up, "image-copy" leaves the line input
// without memory for its screen copies.
#include <cstdlib>
#include <new>
#include <string_view>

#include "frame/input_method.h"
#include "screen/image_copy.h"

namespace {

bool FaultNamed(std::string_view step) {
  const char* named = std::getenv("DISPATCH_TEST_FAULT");
  return named != nullptr && step == named;
}

}  // namespace

// The board composes no text, so a strip that is never made is never missed.
bool InputMethod_CreateCompositionStrip() { return !FaultNamed("composition-strip"); }

int InputMethod_Init() { return FaultNamed("input-method") ? 1 : 0; }

PixelMemory* Image_NewPixels(size_t sizeBytes) {
  if (FaultNamed("image-copy")) return nullptr;
  return new PixelMemory(sizeBytes);
}

Palette* Image_NewPalette() { return new (std::nothrow) Palette(); }
