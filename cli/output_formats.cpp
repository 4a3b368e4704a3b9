#include "cli/output_formats.h"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/route_legs.h"
#include "engine/fare.h"
#include "engine/result_text.h"
#include "network/city.h"

namespace velquon::cli {

RouteAnswer AnswerRoute(const RouteEngine& engine, const Station& start, const Station& destination,
                        RouteCriterion criterion) {
  QueryAnswer answer = engine.Answer(start.key, destination.key, criterion);
  return {&start, &destination, criterion, answer.routeCount, std::move(answer.choice)};
}

std::string WithNewlines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

std::string BranchEnds(LineKey line) {
  const city::LineFacts* facts = city::FindLine(line);
  if (facts == nullptr) return {};
  return std::string(facts->firstEnd) + "—" + std::string(facts->lastEnd);
}

void WritePlainAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer) {
  const std::string text = BuildResultText(answer.choice, answer.start->key, answer.destination->key);
  out << WithNewlines(text) << "\n\n";
  const std::vector<RoutePoint> route = DescribeRoute(network, answer.choice.chosenPath);
  for (std::size_t i = 0; i < route.size(); ++i) {
    if (IsChangeOfLine(route, i)) {
      out << "  换乘 " << city::LineName(route[i].line);
      // A change between the two branches of line 3 says which branch the rider takes.
      if (route[i].line != route[i - 1].line &&
          city::LineName(route[i].line) == city::LineName(route[i - 1].line)) {
        out << "（" << BranchEnds(route[i].line) << "）";
      }
      out << '\n';
    } else {
      out << route[i].name << ' ' << route[i].key << "  " << city::LineName(route[i].line) << '\n';
    }
  }
}

void WriteJsonAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer) {
  using Json = nlohmann::ordered_json;
  const RouteChoice& choice = answer.choice;
  const Fare fare = FareOf(choice.shortestMetres, answer.start->key, answer.destination->key);
  Json route = Json::array();
  for (const RoutePoint& point : DescribeRoute(network, choice.chosenPath)) {
    route.push_back({{"station", point.name},
                     {"key", point.key},
                     {"line", city::LineName(point.line)},
                     {"lineKey", point.line}});
  }
  const Json object = {
      {"start", {{"name", answer.start->name}, {"key", answer.start->key}}},
      {"destination", {{"name", answer.destination->name}, {"key", answer.destination->key}}},
      {"criterion", FactsOf(answer.criterion).name},
      {"routeCount", answer.routeCount},
      {"shortestMetres", choice.shortestMetres},
      {"fare", fare.yuan},
      {"fareNote", fare.note},
      {"chosenMetres", choice.chosenMetres},
      {"chosenMinutes", choice.chosenMinutes},
      {"chosenTransfers", choice.chosenTransfers},
      {"chosenStops", choice.chosenStops},
      {"route", std::move(route)},
      {"resultText", BuildResultText(choice, answer.start->key, answer.destination->key)},
  };
  out << object.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

std::string StationLineNames(const Station& station) {
  std::vector<std::string_view> named;
  for (const LineKey line : station.lines) {
    // Both branches of line 3 are one line to a rider.
    const std::string_view name = city::LineName(line);
    if (std::find(named.begin(), named.end(), name) == named.end()) named.push_back(name);
  }
  std::string names;
  for (const std::string_view name : named) {
    if (!names.empty()) names += ',';
    names += name;
  }
  return names;
}

void WriteStationList(std::ostream& out, const NetworkModel& network) {
  for (const Station& station : network.Stations()) {
    out << station.name << '\t' << station.key << '\t' << StationLineNames(station) << '\n';
  }
}

void WriteTable(std::ostream& out, const RouteEngine& engine) {
  const std::span<const Station> stations = engine.Network().Stations();
  out << kTableHeader << '\n';
  for (const Station& start : stations) {
    for (const Station& destination : stations) {
      if (destination.key == start.key) continue;
      const QueryAnswers answers = engine.AnswerAllCriteria(start.key, destination.key);
      for (std::size_t i = 0; i < kAllCriteria.size(); ++i) {
        const RouteChoice& choice = answers.choices[i];
        const Fare fare = FareOf(choice.shortestMetres, start.key, destination.key);
        out << start.key << '\t' << destination.key << '\t' << kCriteria[i].name << '\t' << answers.routeCount
            << '\t' << choice.shortestMetres << '\t' << choice.chosenMetres << '\t' << choice.chosenMinutes
            << '\t' << choice.chosenTransfers << '\t' << choice.chosenStops << '\t' << fare.yuan << '\t'
            << choice.chosenPath << '\n';
      }
    }
  }
}

}  // namespace velquon::cli
