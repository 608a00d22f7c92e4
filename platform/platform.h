// Operating-system services behind one small interface, the same on every system: sleeps, ticks and
// the monotonic clock,
// lock and modifier key states, the keyboard layout's levels, the modal question and notice boxes,
// the window's maximise, the desktop's scale, the screen's text for a screen reader, the program's
// folder, the standard streams' files, the console, local time, the font library, SDL's video driver and
// presentation, and the sound library's messages. Each system has its backend in a folder of its own
// beside this header, with files named alike (x11/, windows/, web/); the build picks one. posix/ holds
// the services that every backend on a POSIX system shares, common/ those that are the same on every
// system and the ones that only X11 needs done (no_op_services.cpp, which the other builds take).
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// Suspends the calling thread for about delayMs milliseconds (SDL_Delay).
void Platform_Sleep(uint32_t delayMs);

// Gives up the rest of the time slice; returns at once when no other thread is ready.
void Platform_Yield();

// Milliseconds since SDL started (SDL_GetTicks); wraps after 49 days.
uint32_t Platform_TicksMs();

// Microseconds on a clock that only ever goes forward at the pace of real time, whatever is done to
// the calendar clock; its origin is arbitrary.
uint64_t Platform_MonotonicUs();

// Suspends the calling thread for about delayUs microseconds, as closely as the system's timers
// allow; it may last longer, never shorter.
void Platform_SleepUs(uint32_t delayUs);

// The keys whose state start-up and the keyboard read from the system.
enum class PlatformKey { ScrollLock, CapsLock, NumLock, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt };

// Lock keys: whether the toggle is on. Any of the keys: whether it is held now. Everything reads as
// off when there is no display. platform/sdl_keys.h names each key as SDL does.
bool Platform_KeyToggled(PlatformKey key);
bool Platform_KeyHeld(PlatformKey key);

// Main thread, right before each read of SDL's events: the key presses still to be read reach SDL as the
// keyboard translation takes them. An input method on X, and under Wine, takes a Backspace, Tab, Return or
// Escape typed right after a dead key for the end of the dead key's sequence and keeps it; it reaches SDL
// all the same. Windows' Cancel key (Ctrl+Pause) reaches SDL as its Break key, without the character that
// would make it Ctrl+C.
void Platform_PrepareKeyEvents();

// The character SDL delivered with a key press (0 for none), as the keyboard translation takes it:
// Backspace, Tab, Return and Escape carry their own, 8, 9, 13 and 27, whatever SDL brought (X gives Shift+Tab
// none, SDL 1.2 over SDL 2 gives Shift+Return a line feed); every other key's character stands.
uint16_t Platform_KeyCharacter(int32_t symbol, uint16_t character);

// Whether the key that SDL reports as right Alt is the keyboard layout's level shift, AltGr, rather than
// Alt: X layouts such as the German one make it so, and SDL 1.2 over SDL 2 names that key right Alt.
// False where AltGr reaches SDL otherwise: as a key of its own (SDL 1.2 on X, the browser) or as left Ctrl
// with right Alt (Windows).
bool Platform_RightAltShiftsLevel();

// The characters (Unicode values) that the key SDL's key event names by scanCode types on each of the
// first four levels of the keyboard layout's group in effect: plain, Shift, and the third and fourth,
// the levels AltGr reaches. 0 where the key types no character on a level, and for a scan code of 0
// (no key). They do not depend on the modifiers held.
// The window system knows them where right Alt may shift levels (X); Windows reports AltGr as left
// Ctrl with right Alt, and there every level reads 0.
using PlatformKeyLevels = std::array<uint32_t, 4>;
PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t scanCode);

enum class DialogAnswer { Yes, No, Failed };

// Modal Yes/No box in front of all windows; blocks the calling thread only. It offers no other
// answer: Escape and the window manager's close do nothing. Failed (no display, the box's
// connection lost or its window destroyed) is treated by callers as Yes.
DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text);

// Modal box with a single OK button; blocks the calling thread until it is answered. False when
// it could not be shown or failed before an answer.
bool Platform_NoticeBox(const std::string& caption, const std::string& text);

// The program's answer to its command line (its help, its version, a bad value), before anything
// else is shown: where the program has a terminal, text goes to the standard output, or to the
// standard error for a failure; where it has none (Windows), into a notice box with the caption,
// and to the standard stream only when the box cannot be shown.
void Platform_AnswerCommandLine(const std::string& caption, const std::string& text, bool failure);

// Shows the SDL window maximised (after Yes in a full-screen state): in full screen it brings the
// full-screen picture to the front, in a window it asks for the window maximised. Main thread
// only: it talks to the window system on the connection that the main thread polls for events.
void Platform_MaximiseWindow();

// The scale that the desktop gives a program's picture in a window: how many pixels across and down it
// shows for each pixel of a picture made for a 96-dpi screen, rounded down, at least 1. X11: GDK_SCALE
// where it is set to a whole number, as the desktop's toolkit takes it, otherwise the Xft.dpi resource
// divided by 96, read once. Windows: the DPI of the monitor the SDL window is on divided by 96, which
// changes when the window is moved to a monitor of another DPI. The page: 1, since the page itself
// shows each pixel of the canvas at the device's scale. Main thread only; cheap enough to ask on every
// presentation.
int Platform_DesktopScale();

// Main thread, after SDL has set a full-screen video mode: the full-screen picture covers the screen
// from its top-left corner, where a video mode's view lies, in front of every other window. Where SDL
// leaves that to a window manager (SDL 1.2 over SDL 2) and none runs, the window is put there.
void Platform_PlaceFullScreenWindow();

// Main thread only, while a box is up and after it. A full-screen window holds the keyboard and the
// pointer, so that a box on a connection of its own would get no input: release lets both go, and
// restore takes them back for a window still in full screen.
void Platform_ReleaseInputGrab();
void Platform_RestoreInputGrab();

// The text that the screen shows, for a screen reader where the system takes it from the program (the
// page's text mirror): rows holds the screen's rows, one line each, changes what changed worth telling
// the operator, one line a phrase (empty when nothing is). Main thread, a few times a second at most.
void Platform_ShowScreenText(const std::string& rows, const std::string& changes);
// Whether Platform_ShowScreenText shows the text anywhere: where it does not, the characters printed on a
// pixel page are not kept and the screen is not read.
bool Platform_TakesScreenText();

// Where the system gives a windowed program no standard streams (Windows), sends standard output
// and standard error to stdout.txt and stderr.txt in the program's folder, each removed at exit
// when nothing was written to it. Start-up, first thing, before anything is written.
void Platform_OpenStandardStreams();

// Folder that holds the running executable, without a trailing slash, in UTF-8; empty when unknown.
std::string Platform_ProgramFolder();

// Makes the program's folder the working directory; a failure is ignored.
void Platform_EnterProgramFolder();

// Detaches the process from a console window it was started with, where the system has one.
void Platform_LeaveConsole();

// Before SDL starts: unless SDL_VIDEODRIVER names a video driver, SDL uses the window system's own
// and no other, so that without a display it fails to start.
void Platform_ChooseVideoDriver();

// Before SDL starts: where SDL draws the window through another library (SDL 1.2 over SDL 2), it
// presents without OpenGL and without waiting for the screen, unless the user has chosen otherwise.
void Platform_ChoosePresentation();

// Before SDL's audio starts: the sound library under it writes none of its messages on the
// standard streams.
void Platform_QuietSoundLibrary();

// Starts the font library that the font facilities draw with; false when it cannot start.
bool Platform_StartFontLibrary();
// Stops it again; registered to run at process exit.
void Platform_StopFontLibrary();

// The calendar clock in milliseconds since 1970 (UTC), as std::chrono::system_clock reads it on every
// system.
int64_t Platform_CalendarMs();

// Local hour, minute and second of a calendar reading; nullopt when unknown.
struct LocalTimeOfDay {
  int hour;
  int minute;
  int second;
};
std::optional<LocalTimeOfDay> Platform_LocalTime(std::time_t seconds);
