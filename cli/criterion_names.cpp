#include "cli/criterion_names.h"

namespace velquon::cli {

std::optional<RouteCriterion> CriterionFromWord(std::string_view word) {
  if (word == "distance") return RouteCriterion::Milage;
  if (word == "time") return RouteCriterion::Minute;
  if (word == "transfers") return RouteCriterion::Interchange;
  if (word == "stops") return RouteCriterion::Station;
  return std::nullopt;
}

std::string_view CriterionName(RouteCriterion criterion) {
  switch (criterion) {
    case RouteCriterion::Milage:
      return "Milage";
    case RouteCriterion::Minute:
      return "Minute";
    case RouteCriterion::Interchange:
      return "Interchange";
    case RouteCriterion::Station:
      return "Station";
  }
  return {};
}

}  // namespace velquon::cli
