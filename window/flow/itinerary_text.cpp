#include "window/flow/itinerary_text.h"

#include <algorithm>

#include <QCoreApplication>

#include "engine/result_text.h"
#include "engine/route_legs.h"
#include "window/flow/qt_text.h"

namespace velquon {

namespace {

// A format of the ride with its names put in, in one pass: a name is never read as a format.
std::string Filled(const QString& format, std::string_view name) {
  return format.arg(FromUtf8(name)).toStdString();
}
std::string Filled(const QString& format, std::string_view first, std::string_view second) {
  return format.arg(FromUtf8(first), FromUtf8(second)).toStdString();
}

// Only where two services share the line's name does the rider need its termini.
std::string LineOfLeg(const NetworkModel& network, const RouteLeg& leg) {
  std::string text(network.LineName(leg.line));
  if (network.SharesItsName(leg.line)) {
    //: After the line's name where two services share it; %1 is the service's two termini.
    text.append(
        Filled(QCoreApplication::translate("velquon::Itinerary", "（%1）"), BranchEnds(network, leg.line)));
  }
  if (!leg.terminus.empty()) {
    //: After the line's name; %1 is the terminus the train runs towards.
    text.append(Filled(QCoreApplication::translate("velquon::Itinerary", " 往%1方向"), leg.terminus));
  }
  return text;
}

}  // namespace

Itinerary ItineraryOf(const NetworkModel& network, const RouteChoice& choice,
                      std::span<const ChosenLeg> chosen, const ResultWords& words, StationId start,
                      StationId destination) {
  Itinerary itinerary;
  const DescribedRoute told = DescribeLegs(network, chosen);
  const std::vector<RoutePoint>& route = told.points;
  const std::vector<RouteLeg>& legs = told.legs;
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const RouteLeg& leg = legs[i];
    if (leg.walk) {
      // The walk is the change: from the station alighted at to the one boarded next.
      //: A walk between two stations: %1 the station walked from, %2 the one walked to.
      std::string row = Filled(QCoreApplication::translate("velquon::Itinerary", "%1 → %2"),
                               route[leg.board].name, route[leg.alight].name);
      //: A walk's figures after its stations: %1 its metres, %2 its minutes.
      const QString figures = QCoreApplication::translate("velquon::Itinerary", "步行 %1 米，%2 分钟");
      itinerary.ride.push_back(row + " " + WalkFigures(leg.metres, leg.minutes, figures.toStdString()));
      continue;
    }
    if (i > 0 && !legs[i - 1].walk) {
      //: A change of line; %1 is the station.
      itinerary.ride.push_back(
          Filled(QCoreApplication::translate("velquon::Itinerary", "在 %1 换乘"), route[leg.board].name));
    }
    itinerary.ride.push_back(LineOfLeg(network, leg));
    //: Indented under the leg's line: %1 the station to board at, %2 the one to alight at, %n the
    //: number of stops ridden.
    itinerary.ride.push_back(Filled(
        QCoreApplication::translate("velquon::Itinerary", "  %1 上车，%2 下车，%n 站", nullptr, leg.stops),
        route[leg.board].name, route[leg.alight].name));
    if (leg.alight > leg.board + 1) {
      //: Between the names of the stations passed.
      const std::string between = QCoreApplication::translate("velquon::Itinerary", "、").toStdString();
      std::string names;
      for (std::size_t at = leg.board + 1; at < leg.alight; ++at) {
        if (at > leg.board + 1) names += between;
        names += route[at].name;
      }
      //: Indented under the leg's line; %1 is the stations passed.
      itinerary.ride.push_back(Filled(QCoreApplication::translate("velquon::Itinerary", "  经过 %1"), names));
    }
  }
  // The result's first two paragraphs: the fare, then the distance and the time.
  const ResultLines result = BuildResultLines(network.Fare(), choice, start, destination, words);
  for (const std::string* line : {&result.fare, &result.distance, &result.time}) {
    if (!line->empty()) itinerary.figures.push_back(*line);
  }
  return itinerary;
}

std::string CopiedText(std::string_view resultText, const Itinerary& itinerary) {
  std::string text(resultText);
  text += "\n\n";
  for (const std::string& row : itinerary.ride) text.append(row).append("\n");
  return text;
}

}  // namespace velquon
