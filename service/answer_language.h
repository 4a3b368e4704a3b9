#pragma once
// The answers' words in the language of the run, from the program's translations.

#include "language/translation.h"
#include "service/output_formats.h"

namespace velquon::service {

[[nodiscard]] AnswerWords AnswerWordsIn(const Translation& translation);

}  // namespace velquon::service
