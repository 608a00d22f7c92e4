// Setting and removing environment variables in a test: POSIX systems.
#include <cstdlib>

#include "support/environment.h"

void TestEnvironment_Set(const char* name, const char* value) { setenv(name, value, 1); }

void TestEnvironment_Unset(const char* name) { unsetenv(name); }
