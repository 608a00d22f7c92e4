// Checks of a typed line against the variables it fills, dispatched on each variable's type word.
#pragma once

#include <cstdint>
#include <string_view>

#include "input/line_input.h"

// Empties a text variable, zeroes a single-precision one; leaves a variable of another type alone.
void Field_ClearVariable(const InputVariable& variable);

// Checks one field against its variable's type and, when acceptable, assigns it. Any text field
// is acceptable. A field for a type this editor does not know is acceptable only while empty,
// and that variable is never written.
bool Field_CheckAndAssign(const InputVariable& variable, std::string_view fieldText);

// Splits typedLine into at most count fields and checks the last one, the one being typed,
// against variables[field number]; the fields before it keep the values they already have.
// variables is indexed from 1, like inputVariables.
bool Field_CheckLine(std::string_view typedLine, int32_t count, const InputVariable variables[]);
