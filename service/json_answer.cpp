/*
 * Turns a route answer into one JSON object and writes it to a stream, ending with a newline.
 * Fares are worked out from the shortest distance rather than from the chosen route, and the parts
 * are derived by comparing the band fare with the final one. The legs refer to stations by index
 * into the described points, so both come from the same description. Fields that only some answers
 * have are put in at the end by rebuilding the object.
 */
#include "service/json_answer.h"

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fare.h"
#include "engine/result_text.h"
#include "engine/route_legs.h"
#include "network/money.h"

namespace velquon::service {

FareParts FarePartsOf(const FareInfo& rules, std::int32_t shortestMetres, StationId start,
                      StationId destination) {
  FareParts parts;
  parts.bandYuan = ComputeFare(rules, shortestMetres);
  parts.totalYuan = FareOf(rules, shortestMetres, start, destination).amount;
  // At most one adjustment applies (the airport surcharge wins over the discount), so the
  // difference from the band fare is the one that did.
  const std::int64_t adjustment = parts.totalYuan - parts.bandYuan;
  // With a band fare of 500 and a total of 450 the adjustment is -50, which is stored as a
  // discount of 50. At 0 neither field is set.
  if (adjustment > 0) parts.airportSurchargeYuan = adjustment;
  if (adjustment < 0) parts.discountYuan = -adjustment;
  return parts;
}

namespace {

using Json = nlohmann::ordered_json;

Json StationJson(const std::string& name, const std::string& key) {
  // The library reads a braced list of pairs that each start with a string as an object, not as an
  // array.
  return {{"name", name}, {"key", key}};
}

// An amount in units of the currency: a whole number where it is whole (2 yuan), else a
// decimal (2.9 dollars).
Json AmountJson(std::int64_t minorUnits, const FareInfo& rules) {
  const std::int64_t perUnit = MinorUnitsPerUnit(rules.minorDigits);
  // The remainder decides the JSON type: at 100 minor units to the unit, 200 is written as the
  // integer 2 and 290 as the decimal 2.9.
  if (minorUnits % perUnit == 0) return minorUnits / perUnit;
  return static_cast<double>(minorUnits) / static_cast<double>(perUnit);
}

}  // namespace

void WriteJsonAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer,
                     const AnswerWords& words) {
  const RouteChoice& choice = answer.choice;
  const StationId start = answer.start;
  const StationId destination = answer.destination;
  const FareInfo& rules = network.Fare();
  const Fare fare = FareOf(rules, choice.shortestMetres, start, destination);
  // Computed even when the fare is unknown, but written only when fare.known holds.
  const FareParts parts = FarePartsOf(network.Fare(), choice.shortestMetres, start, destination);
  const DescribedRoute told = DescribeLegs(network, answer.legs);
  const std::vector<RoutePoint>& points = told.points;
  // Started as an array so that an answer without points writes [] and not null; the same goes for
  // the legs.
  Json route = Json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    route.push_back({{"station", points[i].name},
                     {"key", points[i].key},
                     {"line", network.LineName(points[i].line)},
                     {"change", IsChangeOfLine(points, i)}});
  }
  Json legs = Json::array();
  for (const RouteLeg& leg : told.legs) {
    const RoutePoint& board = points[leg.board];
    const RoutePoint& alight = points[leg.alight];
    // A walk has a "kind" and no line, service, terminus, direction or stops. A ride has no
    // "kind", so a reader can tell the two apart by that key.
    if (leg.walk) {
      legs.push_back({{"kind", "walk"},
                      {"from", StationJson(board.name, board.key)},
                      {"to", StationJson(alight.name, alight.key)},
                      {"metres", leg.metres},
                      {"minutes", leg.minutes}});
      continue;
    }
    legs.push_back(
        {{"line", network.LineName(leg.line)},
         {"service", BranchEnds(network, leg.line)},
         {"terminus", leg.terminus},
         {"direction", leg.terminus.empty() ? std::string() : WithFigure(words.direction, leg.terminus)},
         {"board", StationJson(board.name, board.key)},
         {"alight", StationJson(alight.name, alight.key)},
         {"stops", leg.stops},
         {"metres", leg.metres},
         {"minutes", leg.minutes}});
  }
  // The order of these entries is the order in the output. route and legs are moved in, so they
  // must not be used after this.
  Json object = {
      {"start", StationJson(network.At(start).name, network.At(start).key)},
      {"destination", StationJson(network.At(destination).name, network.At(destination).key)},
      {"criterion", FactsOf(answer.criterion).word},
      {"routeCount", answer.routeCount},
      {"shortestMetres", choice.shortestMetres},
      // A network with no fare rules has no fare to give: null, never a number that reads as free.
      {"fare", fare.known ? AmountJson(fare.amount, rules) : Json(nullptr)},
      {"fareNote", fare.note},
      {"fareParts", fare.known ? Json{{"bandYuan", AmountJson(parts.bandYuan, rules)},
                                      {"airportSurchargeYuan", AmountJson(parts.airportSurchargeYuan, rules)},
                                      {"discountYuan", AmountJson(parts.discountYuan, rules)},
                                      {"totalYuan", AmountJson(parts.totalYuan, rules)}}
                               : Json(nullptr)},
      {"chosenMetres", choice.chosenMetres},
      {"chosenMinutes", choice.chosenMinutes},
      {"chosenTransfers", choice.chosenTransfers},
      {"chosenStops", choice.chosenStops},
      {"route", std::move(route)},
      {"legs", std::move(legs)},
      {"resultText",
       BuildResultText(network.Fare(), choice, start, destination, words.result, LineBreak::Lf)},
  };
  // Fields only some answers have, each right after the one it qualifies (ordered_json keeps the
  // order of insertion): the saturated count, and the currency of a fare not in yuan.
  const bool currency = fare.known && rules.currency != kYuan;
  // A key added to the finished object would land at its end, so the object is copied field by
  // field and each extra is slipped in behind the field it belongs to. Most answers need neither
  // extra and skip the copy.
  if (answer.routeCountSaturated || currency) {
    Json added = Json::object();
    for (auto& [name, value] : object.items()) {
      added[name] = value;
      if (name == "routeCount" && answer.routeCountSaturated) added["routeCountSaturated"] = true;
      if (name == "fare" && currency) added["currency"] = rules.currency;
    }
    object = std::move(added);
  }
  // Non-ASCII characters are written as they are, not as escapes. With the replace handler,
  // invalid UTF-8 in a name comes out as the replacement character; the default handler would
  // throw instead.
  out << object.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace velquon::service
