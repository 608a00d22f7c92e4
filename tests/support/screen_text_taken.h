// The screen's text as the unit tests' platform takes it. Its definitions stand in for the platform's,
// so that a test can have the screen layer keep the characters printed, as it does where a screen reader
// takes them (the page), while every other test runs as the native builds do, without them.
#pragma once

#include "platform/platform.h"

// Whether Platform_TakesScreenText says yes; read when a screen mode is set. Off unless a test sets it.
extern bool screenTextTaken;
