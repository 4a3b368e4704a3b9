#include "window/flow/itinerary_text.h"

#include <algorithm>

#include "engine/result_text.h"
#include "engine/route_legs.h"

namespace velquon {

namespace {

// Only where two services share the line's name does the rider need its termini.
std::string LineOfLeg(const NetworkModel& network, const RouteLeg& leg) {
  std::string text(network.LineName(leg.line));
  if (network.SharesItsName(leg.line)) text.append("（").append(BranchEnds(network, leg.line)).append("）");
  if (!leg.terminus.empty()) text.append(" 往").append(leg.terminus).append("方向");
  return text;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

}  // namespace

Itinerary ItineraryOf(const NetworkModel& network, const RouteChoice& choice,
                      std::span<const ChosenLeg> chosen, std::string_view startKey,
                      std::string_view destKey) {
  Itinerary itinerary;
  const DescribedRoute told = DescribeLegs(network, chosen);
  const std::vector<RoutePoint>& route = told.points;
  const std::vector<RouteLeg>& legs = told.legs;
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const RouteLeg& leg = legs[i];
    if (i > 0) itinerary.ride.push_back("在 " + route[leg.board].name + " 换乘");
    itinerary.ride.push_back(LineOfLeg(network, leg));
    itinerary.ride.push_back("  " + route[leg.board].name + " 上车，" + route[leg.alight].name + " 下车，" +
                             std::to_string(leg.stops) + " 站");
    if (leg.alight > leg.board + 1) {
      std::string passed = "  经过 ";
      for (std::size_t at = leg.board + 1; at < leg.alight; ++at) {
        if (at > leg.board + 1) passed += "、";
        passed += route[at].name;
      }
      itinerary.ride.push_back(passed);
    }
  }
  // The result text's first two paragraphs: the fare, then the distance and the time.
  for (const std::string& line :
       LinesOf(WithNewlines(BuildResultText(network.Fare(), choice, startKey, destKey)))) {
    if (line.starts_with("换乘")) break;
    if (!line.empty()) itinerary.figures.push_back(line);
  }
  return itinerary;
}

std::string CopiedText(std::string_view resultText, const Itinerary& itinerary) {
  std::string text = WithNewlines(resultText);
  text += "\n\n";
  for (const std::string& row : itinerary.ride) text.append(row).append("\n");
  return text;
}

}  // namespace velquon
