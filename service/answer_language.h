#pragma once
// The answers' words in the language of the run, from the program's translations.

#include "service/output_formats.h"
#include "language/translation.h"

namespace velquon::service {

[[nodiscard]] AnswerWords AnswerWordsIn(const Translation& translation);

}  // namespace velquon::service
