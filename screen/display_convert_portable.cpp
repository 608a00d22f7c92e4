// The conversion on a processor without the x86 byte shuffles: the portable path is the only one.
#include "screen/private/display_convert_paths.h"

display_convert::PathFunctions display_convert::FunctionsOf(ConvertPath) {
  return {ConvertRowPortable, RefreshAndConvertPortable, 1};
}

ConvertPath Display_FastestConvertPath() { return ConvertPath::Portable; }

bool Display_ConvertPathSupported(ConvertPath path) { return path == ConvertPath::Portable; }
