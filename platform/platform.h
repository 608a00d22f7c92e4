// Operating-system services behind one small interface: sleeps, lock and modifier key states,
// the modal question and notice boxes, the window's maximise, the program's folder and local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// Suspends the calling thread for about delayMs milliseconds (SDL_Delay).
void Platform_Sleep(uint32_t delayMs);

// Gives up the rest of the time slice; returns at once when no other thread is ready.
void Platform_Yield();

// The keys whose state start-up and the keyboard read from the system.
enum class PlatformKey { ScrollLock, CapsLock, NumLock, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt };

// Lock keys: whether the toggle is on. Other keys: whether the key is held now.
// Everything reads as off when there is no display.
bool Platform_KeyToggled(PlatformKey key);
bool Platform_KeyHeld(PlatformKey key);

enum class DialogAnswer { Yes, No, Failed };

// Modal Yes/No box in front of all windows; blocks the calling thread only.
// Failed (no display) is treated by callers as Yes.
DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text);

// Modal box with a single OK button; blocks the calling thread until it is answered.
void Platform_NoticeBox(const std::string& caption, const std::string& text);

// Shows the SDL window maximised (after Yes in a full-screen state).
void Platform_MaximiseWindow();

// Folder that holds the running executable, without a trailing slash; empty when unknown.
std::string Platform_ProgramFolder();

// Makes the program's folder the working directory; a failure is ignored.
void Platform_EnterProgramFolder();

// Whole seconds of the calendar clock; nullopt when the clock cannot be read.
std::optional<std::time_t> Platform_CalendarSeconds();

// Local hour, minute and second of a calendar reading; nullopt when unknown.
struct LocalTimeOfDay {
  int hour;
  int minute;
  int second;
};
std::optional<LocalTimeOfDay> Platform_LocalTime(std::time_t seconds);
