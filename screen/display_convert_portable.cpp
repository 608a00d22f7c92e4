// The conversion on a processor without the x86 byte shuffles: the portable path is the only one.
#include "screen/private/display_convert_paths.h"

display_convert::ConvertRowFunction display_convert::ConvertRowOf(ConvertPath) { return ConvertRowPortable; }

display_convert::WidenRowFunction display_convert::WidenRowOf(ConvertPath) { return WidenRowPortable; }

ConvertPath Display_FastestConvertPath() { return ConvertPath::Portable; }

bool Display_ConvertPathSupported(ConvertPath path) { return path == ConvertPath::Portable; }
