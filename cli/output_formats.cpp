/*
 * Turns answers of the route search into text: one answer in full, the station list, the table of
 * all pairs, a comparison of the criteria and a ranking of routes. A chosen path goes through
 * DescribeRoute, which gives the points, and where a ride is summed up through LegsOf as well. The
 * fare is worked out from each choice's shortest distance or taken from the first line of the
 * result text. The writers only append to the stream they are given and don't check whether it
 * failed.
 */
#include "cli/output_formats.h"

#include <algorithm>
#include <ostream>

#include "cli/route_alternatives.h"
#include "engine/fare.h"
#include "engine/result_text.h"
#include "engine/route_legs.h"

namespace velquon::cli {

RouteAnswer AnswerRoute(const RouteEngine& engine, const Station& start, const Station& destination,
                        RouteCriterion criterion) {
  QueryAnswer answer = engine.Answer(start.key, destination.key, criterion);
  // The stations are kept as pointers, so both must outlive the returned answer.
  return {&start, &destination, criterion, answer.routeCount, std::move(answer.choice)};
}

// Writes the result text, a blank line, then one line per point of the route. It reads the station
// keys through the answer's pointers.
void WritePlainAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer) {
  const std::string text =
      BuildResultText(network.Fare(), answer.choice, answer.start->key, answer.destination->key);
  out << WithNewlines(text) << "\n\n";
  const std::vector<RoutePoint> route = DescribeRoute(network, answer.choice.chosenPath);
  for (std::size_t i = 0; i < route.size(); ++i) {
    // A change repeats the station before it, so that station is already printed and only the new
    // line is told. It also means i is at least 1 here, which the look at route[i - 1] relies on.
    if (IsChangeOfLine(route, i)) {
      out << "  换乘 " << network.LineName(route[i].line);
      // A change between the two branches of line 3 says which branch the rider takes.
      if (route[i].line != route[i - 1].line &&
          network.LineName(route[i].line) == network.LineName(route[i - 1].line)) {
        out << "（" << BranchEnds(network, route[i].line) << "）";
      }
      out << '\n';
    } else {
      out << route[i].name << ' ' << route[i].key << "  " << network.LineName(route[i].line) << '\n';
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
    // The line names are joined by commas, so the tab stays the separator between the three
    // fields.
    out << station.name << '\t' << station.key << '\t' << StationLineNames(network, station) << '\n';
  }
}

// Writes one row per criterion for each ordered pair of different stations: 3 stations and 4
// criteria give 3 * 2 * 4 = 24 rows. The two directions are asked separately, while one search
// call serves all criteria of a pair.
void WriteTable(std::ostream& out, const RouteEngine& engine) {
  const NetworkModel& network = engine.Network();
  const std::span<const Station> stations = network.Stations();
  out << kTableHeader << '\n';
  for (const Station& start : stations) {
    for (const Station& destination : stations) {
      if (destination.key == start.key) continue;
      const QueryAnswers answers = engine.AnswerAllCriteria(start.key, destination.key);
      // The criteria often choose the same path; its lines are told once.
      std::string_view toldPath;
      std::string lines;
      for (std::size_t i = 0; i < kCriterionCount; ++i) {
        const RouteChoice& choice = answers.choices[i];
        // Only the path told last is remembered, so choices A, A, B, A are described three times.
        // The test for i == 0 makes sure the first path is described even if it is empty and so
        // equals the fresh toldPath.
        if (i == 0 || choice.chosenPath != toldPath) {
          lines = LinesRidden(network, LegsOf(network, DescribeRoute(network, choice.chosenPath)));
          // A view into answers, which lives as long as this pair's rows are written.
          toldPath = choice.chosenPath;
        }
        // The fare follows the shortest distance between the stations, not the chosen route's, so
        // a longer ride picked for fewer transfers costs no more.
        const Fare fare = FareOf(network.Fare(), choice.shortestMetres, start.key, destination.key);
        out << start.key << '\t' << destination.key << '\t' << kCriteria[i].word << '\t' << answers.routeCount
            << '\t' << choice.shortestMetres << '\t' << choice.chosenMetres << '\t' << choice.chosenMinutes
            << '\t' << choice.chosenTransfers << '\t' << choice.chosenStops << '\t' << fare.yuan << '\t'
            << choice.chosenPath << '\t' << start.name << '\t' << destination.name << '\t' << lines << '\n';
      }
    }
  }
}

namespace {

// "西朗 (300,510) → 白云大道北 (530,110)".
std::string Between(const Station& start, const Station& destination) {
  return start.name + " " + start.key + " → " + destination.name + " " + destination.key;
}

// The first line of the result text: "票价： 6 元", with the airport note where it applies.
std::string FareLine(const NetworkModel& network, const RouteChoice& choice, const Station& start,
                     const Station& destination) {
  const std::string text = BuildResultText(network.Fare(), choice, start.key, destination.key);
  // The result text ends its lines with a carriage return. Without one, find gives npos and the
  // whole text is returned.
  return text.substr(0, text.find('\r'));
}

// Right-aligned in a column of the width (ASCII only).
std::string Padded(const std::string& text, std::size_t width) {
  // A text that fills the column is returned whole, never cut. The test also keeps the unsigned
  // subtraction from wrapping. "19" in a width of 7 gets five spaces in front.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Left-aligned in a column of the width (ASCII only).
std::string LeftAligned(const std::string& text, std::size_t width) {
  // The width counts bytes, as in Padded: "time" in a width of 9 gets five spaces after it.
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The figures of one route and its ride: "  24.7       43          2     19  1号线 → ...".
std::string FigureColumns(const NetworkModel& network, const RouteChoice& route) {
  const std::vector<RoutePoint> points = DescribeRoute(network, route.chosenPath);
  // The widths 6, 9, 11 and 7 match the headings in kFigureHeader, each counted with the spaces
  // before it. Change them together or the columns drift apart.
  return Padded(FormatKilometres(route.chosenMetres), 6) + Padded(std::to_string(route.chosenMinutes), 9) +
         Padded(std::to_string(route.chosenTransfers), 11) + Padded(std::to_string(route.chosenStops), 7) +
         "  " + RideSummary(network, points, LegsOf(network, points));
}

constexpr std::string_view kFigureHeader = "    km  minutes  transfers  stops  ride";

}  // namespace

void WriteComparison(std::ostream& out, const RouteEngine& engine, const Station& start,
                     const Station& destination) {
  const QueryAnswers answers = engine.AnswerAllCriteria(start.key, destination.key);
  // The fare is printed once above the rows, taken from the first criterion's choice.
  out << Between(start, destination) << ", " << answers.routeCount << " routes\n"
      << FareLine(engine.Network(), answers.choices[0], start, destination) << "\n\n"
      << LeftAligned("criterion", 9) << kFigureHeader << '\n';
  for (std::size_t i = 0; i < kCriterionCount; ++i) {
    // Nine columns hold the longest word, "transfers", as well as the heading "criterion".
    out << LeftAligned(std::string(kCriteria[i].word), 9)
        << FigureColumns(engine.Network(), answers.choices[i]) << '\n';
  }
}

void WriteBestRoutes(std::ostream& out, const NetworkModel& network, const Station& start,
                     const Station& destination, RouteCriterion criterion, std::size_t count) {
  const RankedRoutes ranked = BestRoutes(network.Lines(), start.key, destination.key, criterion, count);
  out << Between(start, destination) << ", by " << FactsOf(criterion).word << ": the " << ranked.best.size()
      << " best of " << ranked.differentCount << " different routes (" << ranked.routeCount << " found)\n";
  // No route may be left, for instance when count is 0, and front() needs at least one. The
  // headings are written all the same.
  if (!ranked.best.empty()) out << FareLine(network, ranked.best.front(), start, destination) << '\n';
  out << '\n' << Padded("#", 3) << kFigureHeader << '\n';
  for (std::size_t i = 0; i < ranked.best.size(); ++i) {
    // Ranks start at 1, in a column as wide as the padded "#" above.
    out << Padded(std::to_string(i + 1), 3) << FigureColumns(network, ranked.best[i]) << '\n';
  }
}

}  // namespace velquon::cli
