// The sound library under SDL's audio on this system, ALSA, kept off the standard streams.
#include <alsa/asoundlib.h>

#include "platform/platform.h"

namespace {

// ALSA writes every complaint to standard error, several lines of them on a machine without a sound
// card; the board has nothing to tell its user about sound, so they go nowhere.
void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void Platform_QuietSoundLibrary() { snd_lib_error_set_handler(DropMessage); }
