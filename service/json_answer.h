#pragma once
// velquon-route --json: one answer as one JSON object, as docs/json.md and
// docs/velquon-route.schema.json describe it.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "network/network_model.h"
#include "service/output_formats.h"

namespace velquon::service {

// The fare in its parts: the band of the shortest distance, then at most one adjustment (a
// surcharge, "airport" after the built-in network's one, or a discount), in minor units of the
// fare's currency (the names keep the yuan of the first networks).
struct FareParts {
  std::int64_t bandYuan = 0;
  std::int64_t airportSurchargeYuan = 0;
  std::int64_t discountYuan = 0;
  std::int64_t totalYuan = 0;
};

[[nodiscard]] FareParts FarePartsOf(const FareInfo& rules, std::int32_t shortestMetres, StationId start,
                                    StationId destination);

// The object and a newline.
void WriteJsonAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer,
                     const AnswerWords& words = {});

}  // namespace velquon::service
