#include "service/output_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <ostream>

#include "engine/fare.h"
#include "engine/ranked_routes.h"
#include "engine/result_text.h"
#include "engine/ride_network.h"
#include "engine/route_legs.h"
#include "network/money.h"
#include "service/route_alternatives.h"

namespace velquon::service {

void WritePlainAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer,
                      const AnswerWords& words) {
  out << BuildResultText(network.Fare(), answer.choice, answer.start, answer.destination, words.result,
                         LineBreak::Lf)
      << "\n\n";
  const DescribedRoute told = DescribeLegs(network, answer.legs);
  const std::vector<RoutePoint>& route = told.points;
  for (std::size_t i = 0; i < route.size(); ++i) {
    for (const RouteLeg& leg : told.legs) {
      if (leg.walk && leg.alight == i)
        out << "  " << WalkFigures(leg.metres, leg.minutes, words.walk) << '\n';
    }
    if (IsChangeOfLine(route, i)) {
      out << WithFigure(words.change, network.LineName(route[i].line));
      // A change between the two branches of line 3 says which branch the rider takes.
      if (route[i].line != route[i - 1].line &&
          network.LineName(route[i].line) == network.LineName(route[i - 1].line)) {
        out << WithFigure(words.service, BranchEnds(network, route[i].line));
      }
      out << '\n';
    } else {
      // The station a journey walks from at its start, or to at its end, is on no line.
      out << route[i].name << ' ' << route[i].key;
      if (route[i].line != 0) out << "  " << network.LineName(route[i].line);
      out << '\n';
    }
  }
}

std::string StationLineNames(const NetworkModel& network, const Station& station) {
  std::vector<std::string_view> named;
  for (const LineKey line : station.lines) {
    // Both branches of line 3 are one line to a rider.
    const std::string_view name = network.LineName(line);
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
  out << kStationListHeader << '\n';
  for (const Station& station : network.Stations()) {
    out << station.name << '\t' << station.key << '\t' << StationLineNames(network, station) << '\n';
  }
}

std::string RouteCountText(std::int16_t count, bool saturated) {
  return saturated ? "more than " + std::to_string(count) : std::to_string(count);
}

namespace {

// A number appended in plain decimal, as a stream would write it.
void AppendNumber(std::string& row, std::int64_t value) {
  std::array<char, 24> digits{};
  const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  row.append(digits.data(), written.ptr);
}

// An amount in units of the currency: whole amounts as a number ("2"), others with the currency's
// decimals ("2.90").
void AppendAmount(std::string& row, std::int64_t minorUnits, std::int32_t digits) {
  const std::int64_t perUnit = MinorUnitsPerUnit(digits);
  if (minorUnits % perUnit == 0) {
    AppendNumber(row, minorUnits / perUnit);
  } else {
    row += AmountText(minorUnits, digits);
  }
}

}  // namespace

void WriteTable(std::ostream& out, const RouteEngine& engine, const AnswerWords& words,
                const std::function<void(std::size_t done, std::size_t of)>& startsDone) {
  const NetworkModel& network = engine.Network();
  const std::span<const Station> stations = network.Stations();
  out << kTableHeader << '\n';
  // Sixty thousand rows: each start's rows are put together in one text and written at once.
  std::string rows;
  QueryAnswers answers;  // written over pair after pair, its paths' and legs' room kept
  std::size_t done = 0;
  for (const Station& start : stations) {
    rows.clear();
    for (const Station& destination : stations) {
      if (destination.id == start.id) continue;
      engine.AnswerAllCriteria(start.id, destination.id, answers);
      const std::string routes = RouteCountText(answers.routeCount, answers.routeCountSaturated);
      for (std::size_t i = 0; i < kCriterionCount; ++i) {
        const RouteChoice& choice = answers.choices[i];
        const Fare fare = FareOf(network.Fare(), choice.shortestMetres, start.id, destination.id);
        rows.append(start.key).append(1, '\t').append(destination.key).append(1, '\t');
        rows.append(kCriteria[i].word).append(1, '\t').append(routes).append(1, '\t');
        for (const std::int64_t figure :
             {std::int64_t{choice.shortestMetres}, std::int64_t{choice.chosenMetres},
              std::int64_t{choice.chosenMinutes}, std::int64_t{choice.chosenTransfers},
              std::int64_t{choice.chosenStops}}) {
          AppendNumber(rows, figure);
          rows += '\t';
        }
        // A fare not known is an empty field, never a price of 0; an amount in units of the
        // network's currency, its decimals where it has any ("2", "2.90").
        if (fare.known) AppendAmount(rows, fare.amount, network.Fare().minorDigits);
        rows += '\t';
        rows.append(choice.chosenPath).append(1, '\t').append(start.name).append(1, '\t');
        rows.append(destination.name)
            .append(1, '\t')
            .append(LinesRidden(network, answers.legs[i], words.walkWord))
            .append(1, '\n');
      }
    }
    out << rows;
    if (startsDone) startsDone(++done, stations.size());
  }
}

namespace {

// "西朗 (300,510) → 白云大道北 (530,110)".
std::string Between(const Station& start, const Station& destination) {
  return start.name + " " + start.key + " → " + destination.name + " " + destination.key;
}

// The first line of the result text: "票价： 6 元", with the airport note where it applies.
std::string FareLine(const NetworkModel& network, const RouteChoice& choice, const Station& start,
                     const Station& destination, const ResultWords& words) {
  return BuildResultLines(network.Fare(), choice, start.id, destination.id, words).fare;
}

// Right-aligned in a column of the width (ASCII only).
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Left-aligned in a column of the width (ASCII only).
std::string LeftAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The figures of one route and its ride: "  24.7       43          2     19  1号线 → ...".
std::string FigureColumns(const NetworkModel& network, const RouteChoice& route, const DescribedRoute& told,
                          std::string_view walkWord) {
  return Padded(FormatKilometres(route.chosenMetres), 6) + Padded(std::to_string(route.chosenMinutes), 9) +
         Padded(std::to_string(route.chosenTransfers), 11) + Padded(std::to_string(route.chosenStops), 7) +
         "  " + RideSummary(network, told.points, told.legs, walkWord);
}

constexpr std::string_view kFigureHeader = "    km  minutes  transfers  stops  ride";

}  // namespace

void WriteComparison(std::ostream& out, const RouteEngine& engine, const Station& start,
                     const Station& destination, const AnswerWords& words) {
  const QueryAnswers answers = engine.AnswerAllCriteria(start.id, destination.id);
  out << Between(start, destination) << ", "
      << RouteCountText(answers.routeCount, answers.routeCountSaturated) << " routes\n"
      << FareLine(engine.Network(), answers.choices[0], start, destination, words.result) << "\n\n"
      << LeftAligned("criterion", 9) << kFigureHeader << '\n';
  for (std::size_t i = 0; i < kCriterionCount; ++i) {
    out << LeftAligned(std::string(kCriteria[i].word), 9)
        << FigureColumns(engine.Network(), answers.choices[i],
                         DescribeLegs(engine.Network(), answers.legs[i]), words.walkWord)
        << '\n';
  }
}

namespace {

// The rows --routes prints: each route's figures and how to tell its ride.
struct ListedRoute {
  RouteChoice figures;
  DescribedRoute told;
};

// Every route the exhaustive search stores, ranked whole (route_alternatives.h), the answer first
// where a route that leaves the destination's line and comes back is better than all of them.
std::vector<ListedRoute> RoutesListedWhole(const NetworkModel& network, const RankedRoutes& ranked,
                                           const RouteAnswer& answer, std::size_t count) {
  std::vector<const RouteChoice*> rows;
  const bool answerFirst = !ranked.best.empty() && ranked.best.front().chosenPath != answer.choice.chosenPath;
  if (answerFirst) rows.push_back(&answer.choice);
  for (const RouteChoice& route : ranked.best) {
    if (rows.size() == count) break;
    if (!answerFirst || route.chosenPath != answer.choice.chosenPath) rows.push_back(&route);
  }
  std::vector<ListedRoute> listed;
  for (const RouteChoice* route : rows) {
    std::vector<RoutePoint> points = DescribeRoute(network, route->chosenPath);
    std::vector<RouteLeg> legs = LegsOf(network, points);
    listed.push_back({*route, {std::move(points), std::move(legs)}});
  }
  return listed;
}

// The answer, then the best of the other routes a rider takes (ranked_routes.h).
std::vector<ListedRoute> RoutesListedBounded(const RouteEngine& engine, const RideNetwork& rides,
                                             const Station& start, const Station& destination,
                                             RouteCriterion criterion, const RouteAnswer& answer,
                                             std::size_t count) {
  const NetworkModel& network = engine.Network();
  std::vector<ListedRoute> listed{{answer.choice, DescribeLegs(network, answer.legs)}};
  // One more than is listed: the answer is among them.
  for (RankedRoute& route : FindBestRoutes(network, rides, start.id, destination.id, criterion, count + 1)) {
    if (listed.size() == count) break;
    if (engine.PathOf(route.legs) == answer.choice.chosenPath) continue;
    route.figures.shortestMetres = answer.choice.shortestMetres;
    listed.push_back({route.figures, DescribeLegs(network, route.legs)});
  }
  return listed;
}

}  // namespace

void WriteBestRoutes(std::ostream& out, const RouteEngine& engine, const Station& start,
                     const Station& destination, RouteCriterion criterion, std::size_t count,
                     const AnswerWords& words) {
  const NetworkModel& network = engine.Network();
  const RouteAnswer answer = engine.Answer(start.id, destination.id, criterion);
  // Where the exhaustive search is small enough to rank every route it stores (a network with no
  // walks, at most kWholeSearchCalls calls a query, at most 32767 routes between the two) they are
  // ranked whole, as they always were; anywhere else the answer comes first and the search for the
  // rest is bounded.
  std::optional<RideNetwork> rides;
  if (!network.Walks().empty() || answer.routeCountSaturated ||
      ExhaustiveSearchBound(network.Lines()) > kWholeSearchCalls)
    rides = CompileRideNetwork(RideNetworkInputOf(network));
  std::vector<ListedRoute> listed;
  out << Between(start, destination) << ", by " << FactsOf(criterion).word << ": the ";
  if (rides) {
    listed = RoutesListedBounded(engine, *rides, start, destination, criterion, answer, count);
    out << listed.size() << " best of " << RouteCountText(answer.routeCount, answer.routeCountSaturated)
        << " routes\n";
  } else {
    const RankedRoutes ranked = BestRoutes(network.Lines(), start.key, destination.key, criterion, count);
    listed = RoutesListedWhole(network, ranked, answer, count);
    out << listed.size() << " best of " << ranked.differentCount << " different routes (" << ranked.routeCount
        << " found)\n";
  }
  if (!listed.empty())
    out << FareLine(network, listed.front().figures, start, destination, words.result) << '\n';
  out << '\n' << Padded("#", 3) << kFigureHeader << '\n';
  for (std::size_t i = 0; i < listed.size(); ++i)
    out << Padded(std::to_string(i + 1), 3)
        << FigureColumns(network, listed[i].figures, listed[i].told, words.walkWord) << '\n';
}

}  // namespace velquon::service
