// Setting and removing environment variables in a test: Windows, where an empty value removes one.
#include <cstdlib>

#include "support/environment.h"

void TestEnvironment_Set(const char* name, const char* value) { _putenv_s(name, value); }

void TestEnvironment_Unset(const char* name) { _putenv_s(name, ""); }
