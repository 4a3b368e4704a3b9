#include "cli/command_line.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/criterion_names.h"
#include "cli/output_formats.h"
#include "cli/station_names.h"
#include "network/network_tables.h"

namespace velquon::cli {

namespace {

constexpr const char* kProgram = "velquon-route";

// "[--by distance|time|transfers|stops]".
std::string ByOption() {
  return "[--by " + CriterionWords("|", "|") + "]";
}

// The four forms of the command; the parser would only show "[OPTIONS] [FROM] [TO]".
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* /*app*/, std::string /*name*/) const override {
    return "Usage: " + std::string(kProgram) + " FROM TO " + ByOption() + "\n       " + kProgram +
           " --json FROM TO " + ByOption() + "\n       " + kProgram + " --stations\n       " + kProgram +
           " --table\n";
  }
};

// A request the program cannot answer; its text is the one line shown to the user.
struct BadInput {
  std::string message;
};

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

const Station& ResolveStation(const NetworkModel& network, const std::string& text, const char* role) {
  if (text.empty())
    throw BadInput{std::string("missing the ") + role + " station (usage: " + kProgram + " FROM TO " +
                   ByOption() + ")"};
  if (const Station* station = FindStation(network, text)) return *station;
  const char* closest = ParsePointText(text)    ? "nearest on the map"
                        : text.starts_with('(') ? "closest keys"
                                                : "closest names";
  throw BadInput{std::string("unknown ") + role + " station \"" + text + "\"; " + closest + ": " +
                 JoinNames(SuggestClosest(network, text))};
}

struct Request {
  std::string from;
  std::string to;
  std::string by{kCriteria[0].word};
  bool json = false;
  bool stations = false;
  bool table = false;
};

// One network model and one engine over it answer the whole request.
int Answer(const Request& request, std::ostream& out) {
  const NetworkModel network(LoadedNetwork());
  const RouteEngine engine(network);
  if (request.stations) {
    WriteStationList(out, network);
    return 0;
  }
  if (request.table) {
    WriteTable(out, engine);
    return 0;
  }
  const std::optional<RouteCriterion> criterion = CriterionFromWord(request.by);
  if (!criterion) {
    throw BadInput{"unknown criterion \"" + request.by + "\" for --by (use " + CriterionWords(", ", " or ") +
                   ")"};
  }
  const Station& start = ResolveStation(network, request.from, "start");
  const Station& destination = ResolveStation(network, request.to, "destination");
  if (start.id == destination.id) {
    throw BadInput{"start and destination are the same station: " + start.name + " " + start.key};
  }
  const RouteAnswer answer = AnswerRoute(engine, start, destination, *criterion);
  if (request.json) {
    WriteJsonAnswer(out, network, answer);
  } else {
    WritePlainAnswer(out, network, answer);
  }
  return 0;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Fares, distances, times and routes between two stations of the metro network.", kProgram};
  app.footer(
      "Stations are named as the map prints them (西场) or by point key ((310,300)).\n"
      "The fare is charged on the shortest distance, whichever criterion chooses the route.\n"
      "Examples:\n"
      "  velquon-route 西场 小北\n"
      "  velquon-route --json 机场南 体育西路 --by time\n"
      "  velquon-route --table > answers.tsv");
  app.formatter(std::make_shared<UsageFormatter>());
  Request request;
  CLI::Option* from = app.add_option("FROM", request.from, "start station: name or point key");
  CLI::Option* to = app.add_option("TO", request.to, "destination station: name or point key");
  CLI::Option* by =
      app.add_option("--by", request.by, "choose the route by " + CriterionWords(", ", " or ", " (default)"));
  by->type_name("CRITERION");
  CLI::Option* json = app.add_flag("--json", request.json, "print the answer as one JSON object");
  CLI::Option* stations =
      app.add_flag("--stations", request.stations, "list every station with its point key and lines");
  CLI::Option* table =
      app.add_flag("--table", request.table,
                   "print every answer between two stations under every criterion, tab-separated");

  try {
    app.parse(argc, argv);
    // Checked here rather than declared to the parser, which would crowd every line of --help.
    if (stations->count() > 0 && table->count() > 0)
      throw BadInput{"--stations and --table exclude each other"};
    for (CLI::Option* listing : {stations, table}) {
      if (listing->count() == 0) continue;
      for (CLI::Option* other : {from, to, by, json}) {
        if (other->count() > 0) {
          throw BadInput{listing->get_name() + " takes no stations, --by or --json (got " +
                         other->get_name() + ")"};
        }
      }
    }
    const int status = Answer(request, out);
    out.flush();
    if (!out) {
      err << kProgram << ": could not write the output\n";
      return 1;
    }
    return status;
  } catch (const CLI::Success&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << OneLine(e.what()) << " (see --help)\n";
  } catch (const BadInput& e) {
    err << kProgram << ": " << e.message << '\n';
  }
  return kExitBadInput;
}

}  // namespace velquon::cli
