#pragma once
// The answers' words in the language of the run, from the program's translations.

#include "cli/output_formats.h"
#include "language/translation.h"

namespace velquon::cli {

[[nodiscard]] AnswerWords AnswerWordsIn(const Translation& translation);

}  // namespace velquon::cli
