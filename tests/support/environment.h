// Setting and removing environment variables in a test, the same on every system.
#pragma once

void TestEnvironment_Set(const char* name, const char* value);
void TestEnvironment_Unset(const char* name);
