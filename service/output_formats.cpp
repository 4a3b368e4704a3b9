#include "service/output_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <optional>
#include <ostream>

#include "engine/alternatives/ranked_routes.h"
#include "engine/fare.h"
#include "engine/result_text.h"
#include "engine/rounds/ride_network.h"
#include "engine/route_legs.h"
#include "network/money.h"
#include "network/route_bounds.h"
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

namespace {

// One route of the table as it is kept until its start's rows are written: its figures and where
// its legs are among the kept legs.
struct KeptRoute {
  std::int32_t shortestMetres = 0;
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  std::int16_t transfers = 0;
  std::int16_t stops = 0;
  std::uint16_t walks = 0;  // bit k: whether leg k is a walk (a route has at most 13 legs)
  std::uint32_t legsBegin = 0;
  std::uint8_t legCount = 0;
};

struct KeptPair {
  std::int16_t routeCount = 0;
  bool saturated = false;
  std::array<KeptRoute, kCriterionCount> routes;
};

// Of a leg, what its path and its lines are written from (with whether it is a walk, which its
// route keeps); the line is its boarding entry's.
struct KeptLeg {
  EntryId board;
  EntryId alight;
};

// The answers toward each destination serve every start (RouteEngine::AnswerEveryStart), but the
// rows go start by start: the answers of a block of starts are kept, toward every destination,
// until its rows are written. kTablePairsKept pairs (about 270 bytes each with their legs) hold
// all of a network of up to 700 or so stations at once.
// A route's rides, the walks between them and one at either end.
static_assert(kMostRidesPerRoute + kMostWalksPerRoute + 2 <= 16, "a route's walks are kept in 16 bits");

}  // namespace

namespace {

// One row: a pair's route under criterion i, with the routes column's text, the route's path and
// the lines it rides.
void AppendRow(std::string& rows, const NetworkModel& network, const Station& start,
               const Station& destination, std::size_t i, std::string_view routes, const KeptRoute& route,
               std::string_view path, std::string_view lines) {
  const Fare fare = FareOf(network.Fare(), route.shortestMetres, start.id, destination.id);
  rows.append(start.key).append(1, '\t').append(destination.key).append(1, '\t');
  rows.append(kCriteria[i].word).append(1, '\t').append(routes).append(1, '\t');
  for (const std::int64_t figure :
       {std::int64_t{route.shortestMetres}, std::int64_t{route.metres}, std::int64_t{route.minutes},
        std::int64_t{route.transfers}, std::int64_t{route.stops}}) {
    AppendNumber(rows, figure);
    rows += '\t';
  }
  // A fare not known is an empty field, never a price of 0; an amount in units of the network's
  // currency, its decimals where it has any ("2", "2.90").
  if (fare.known) AppendAmount(rows, fare.amount, network.Fare().minorDigits);
  rows += '\t';
  rows.append(path).append(1, '\t').append(start.name).append(1, '\t');
  rows.append(destination.name).append(1, '\t').append(lines).append(1, '\n');
}

KeptRoute FiguresOf(const RouteChoice& choice) {
  return {choice.shortestMetres, choice.chosenMetres, choice.chosenMinutes, choice.chosenTransfers,
          choice.chosenStops};
}

// Where the engine holds every pair's routes already (a small network solved up front), each pair
// is asked in the order its rows are written.
void WriteTableByPairs(std::ostream& out, const RouteEngine& engine, const AnswerWords& words,
                       const std::function<void(std::size_t done, std::size_t of)>& startsDone) {
  const NetworkModel& network = engine.Network();
  const std::span<const Station> stations = network.Stations();
  std::string rows;      // a start's rows, put together in one text and written at once
  QueryAnswers answers;  // written over pair after pair, its paths' and legs' room kept
  std::size_t done = 0;
  for (const Station& start : stations) {
    rows.clear();
    for (const Station& destination : stations) {
      if (destination.id == start.id) continue;
      engine.AnswerAllCriteria(start.id, destination.id, answers);
      const std::string routes = RouteCountText(answers.routeCount, answers.routeCountSaturated);
      for (std::size_t i = 0; i < kCriterionCount; ++i) {
        AppendRow(rows, network, start, destination, i, routes, FiguresOf(answers.choices[i]),
                  answers.choices[i].chosenPath, LinesRidden(network, answers.legs[i], words.walkWord));
      }
    }
    out << rows;
    if (startsDone) startsDone(++done, stations.size());
  }
}

// Elsewhere the answers toward each destination are found for a block of starts at once.
void WriteTableByDestinations(std::ostream& out, const RouteEngine& engine, const AnswerWords& words,
                              const std::function<void(std::size_t done, std::size_t of)>& startsDone,
                              std::size_t pairsKept) {
  const NetworkModel& network = engine.Network();
  const std::span<const Station> stations = network.Stations();
  const std::size_t count = stations.size();
  const std::size_t block = std::max<std::size_t>(1, pairsKept / std::max<std::size_t>(1, count));
  std::vector<KeptPair> pairs;
  std::deque<KeptLeg> kept;  // in pieces, never moved: a block's legs take the most room
  std::string rows;          // a start's rows, put together in one text and written at once
  std::vector<ChosenLeg> legs;
  std::array<std::string, kCriterionCount> paths;
  std::array<std::string, kCriterionCount> lines;
  for (std::size_t first = 0; first < count; first += block) {
    const std::size_t starts = std::min(block, count - first);
    // Told before the block's answers too, so that the line shows while they are found.
    if (startsDone) startsDone(first, count);
    pairs.assign(starts * count, KeptPair{});
    kept.clear();
    for (const Station& destination : stations) {
      engine.AnswerEveryStart(
          destination.id, first, starts, [&](StationId start, const QueryAnswers& answers) {
            KeptPair& pair = pairs[(start.index() - first) * count + destination.id.index()];
            pair.routeCount = answers.routeCount;
            pair.saturated = answers.routeCountSaturated;
            for (std::size_t i = 0; i < kCriterionCount; ++i) {
              KeptRoute& route = pair.routes[i];
              route = FiguresOf(answers.choices[i]);
              // The criteria often choose the same route: its legs are then kept once.
              std::size_t same = 0;
              while (same < i && answers.legs[same] != answers.legs[i]) ++same;
              if (same < i) {
                route.legsBegin = pair.routes[same].legsBegin;
                route.legCount = pair.routes[same].legCount;
                route.walks = pair.routes[same].walks;
                continue;
              }
              route.legsBegin = static_cast<std::uint32_t>(kept.size());
              route.legCount = static_cast<std::uint8_t>(answers.legs[i].size());
              for (std::size_t k = 0; k < answers.legs[i].size(); ++k) {
                const ChosenLeg& leg = answers.legs[i][k];
                kept.push_back({leg.board, leg.alight});
                if (leg.walk) route.walks = static_cast<std::uint16_t>(route.walks | (1U << k));
              }
            }
          });
    }
    for (std::size_t s = 0; s < starts; ++s) {
      const Station& start = stations[first + s];
      rows.clear();
      for (const Station& destination : stations) {
        if (destination.id == start.id) continue;
        const KeptPair& pair = pairs[s * count + destination.id.index()];
        const std::string routes = RouteCountText(pair.routeCount, pair.saturated);
        for (std::size_t i = 0; i < kCriterionCount; ++i) {
          const KeptRoute& route = pair.routes[i];
          std::size_t same = 0;
          while (same < i && (pair.routes[same].legsBegin != route.legsBegin ||
                              pair.routes[same].legCount != route.legCount))
            ++same;
          if (same < i) {
            paths[i] = paths[same];
            lines[i] = lines[same];
          } else {
            // The path and the lines read only the legs' entries and whether each is a walk.
            legs.clear();
            for (std::size_t k = 0; k < route.legCount; ++k) {
              const KeptLeg& leg = kept[route.legsBegin + k];
              const bool walk = ((route.walks >> k) & 1U) != 0;
              const LineSlot line = walk ? LineSlot() : network.At(leg.board).slot;
              legs.push_back({line, leg.board, leg.alight, 0, 0, walk});
            }
            engine.WritePath(legs, paths[i]);
            lines[i] = LinesRidden(network, legs, words.walkWord);
          }
          AppendRow(rows, network, start, destination, i, routes, route, paths[i], lines[i]);
        }
      }
      out << rows;
      if (startsDone) startsDone(first + s + 1, count);
    }
  }
}

}  // namespace

void WriteTable(std::ostream& out, const RouteEngine& engine, const AnswerWords& words,
                const std::function<void(std::size_t done, std::size_t of)>& startsDone,
                std::size_t pairsKept) {
  out << kTableHeader << '\n';
  if (engine.Rounds().SolvedUpFront()) {
    WriteTableByPairs(out, engine, words, startsDone);
  } else {
    WriteTableByDestinations(out, engine, words, startsDone, pairsKept);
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
