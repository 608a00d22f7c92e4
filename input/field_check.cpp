// Field checks by type word: texts taken byte for byte, single-precision numbers by their own check.
#include "input/private/field_check.h"

#include <string>

#include "core/statement_check.h"
#include "input/private/field_splitter.h"
#include "input/private/number_field.h"

namespace {

// Stores typed text in variables according to their type words, which KindOf sorts into kinds.
// Field_CheckLine splits a line and hands a field to Field_CheckAndAssign, which judges the text
// and stores it in one step. Field_ClearVariable resets a variable without any input. A null
// target is allowed and means nothing is stored.
enum class VariableKind { Text, Single, Unknown };

VariableKind KindOf(uint32_t typeWord) {
  if (typeWord == kTypeText) return VariableKind::Text;
  if (typeWord == kTypeSingle) return VariableKind::Single;
  return VariableKind::Unknown;
}

}  // namespace

void Field_ClearVariable(const InputVariable& variable) {
  if (variable.target == nullptr) return;
  switch (KindOf(variable.typeWord)) {
    case VariableKind::Text: static_cast<std::string*>(variable.target)->clear(); break;
    case VariableKind::Single: *static_cast<float*>(variable.target) = 0; break;
    case VariableKind::Unknown: break;
  }
}

bool Field_CheckAndAssign(const InputVariable& variable, std::string_view fieldText) {
  switch (KindOf(variable.typeWord)) {
    case VariableKind::Text:
      if (variable.target != nullptr) {
        auto* text = static_cast<std::string*>(variable.target);
        Memory_Guard(kVariableOutOfMemory, [&] { text->assign(fieldText); });
      }
      return true;
    case VariableKind::Single: {
      const NumberFieldResult number = NumberField_CheckSingle(fieldText);
      // The value is stored even when the check rejects the text, so a false return does not mean
      // the variable is unchanged.
      if (variable.target != nullptr) *static_cast<float*>(variable.target) = number.value;
      return number.accepted;
    }
    case VariableKind::Unknown: break;
  }
  // An unknown type word stores nothing and accepts only an empty field.
  return fieldText.empty();
}

bool Field_CheckLine(std::string_view typedLine, int32_t count, const InputVariable variables[]) {
  const SplitLine split = Fields_Split(typedLine, count);
  // Must come before back(): a rejected split, such as "1,2,3" with count 2, holds no fields,
  // while an accepted one holds at least one, even for an empty line.
  if (!split.accepted) return false;
  const size_t lastField = split.fieldTexts.size();
  return Field_CheckAndAssign(variables[lastField], split.fieldTexts.back());
}
