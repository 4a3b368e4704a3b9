#pragma once
// The words both programs answer with, in the translation's language: the result text and the
// criteria's captions (the window's buttons; velquon-route takes them for --by).

#include <string>

#include "engine/criteria.h"
#include "engine/result_text.h"
#include "language/translation.h"

namespace velquon {

[[nodiscard]] ResultWords ResultWordsIn(const Translation& translation);

// The caption of the criterion's button: kCriteria's caption in Chinese.
[[nodiscard]] std::string CriterionCaption(const Translation& translation, RouteCriterion criterion);

}  // namespace velquon
