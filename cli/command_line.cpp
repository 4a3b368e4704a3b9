#include "cli/command_line.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/table_progress.h"
#include "language/program_language.h"
#include "language/translation.h"
#include "network/file_replacement.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/network_timetable.h"
#include "network/gtfs/timetable_form.h"
#include "network/gtfs/timetable_import.h"
#include "network/network_file.h"
#include "network/shown_text.h"
#include "service/answer_language.h"
#include "service/bad_input.h"
#include "service/criterion_names.h"
#include "service/network_loading.h"
#include "service/output_formats.h"
#include "service/query_resolution.h"
#include "service/route_service.h"
#include "service/timed_answer.h"

#ifndef VELQUON_VERSION
#error "the build defines VELQUON_VERSION as the project's version"
#endif

namespace velquon::cli {

namespace {

using service::AnswerWordsIn;
using service::BadInput;
using service::CriterionCaptions;
using service::CriterionWords;
using service::LeaveAt;
using service::WriteStationList;
using service::WriteTable;

// The examples in the help's footer spell this name out, so a change here needs one there too.
constexpr const char* kProgram = "velquon-route";

// "[--by distance|time|transfers|stops]".
std::string ByOption() {
  return "[--by " + CriterionWords("|", "|") + "]";
}

// The forms of the command; the parser would only show "[OPTIONS] [FROM] [TO]".
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* /*app*/, std::string /*name*/) const override {
    const std::string program = kProgram;
    const std::string indent = "       " + program;
    return "Usage: " + program + " FROM TO " + ByOption() + "\n" + indent + " --json FROM TO " + ByOption() +
           "\n" + indent + " --compare FROM TO\n" + indent + " --routes N FROM TO " + ByOption() + "\n" +
           indent + " --at WHEN FROM TO --network FEED\n" + indent +
           " --arrive-by WHEN FROM TO --network FEED\n" + indent +
           " [--at WHEN] --last FROM TO --network FEED\n" + indent +
           " [--at WHEN] --next N FROM TO --network FEED\n" + indent + " --stations\n" + indent +
           " --table\n" + indent + " --write-network FILE\n" + indent + " --write-gtfs FILE.zip\n" + indent +
           " --version\n" +
           "Any form takes --network FILE to read another network: a network file, or a GTFS feed\n"
           "(a .zip or a folder) with --route-types LIST to choose its modes.\n";
  }
};

// Output that could not be written, said in one line: the exit status 1 of a full disk.
struct FailedWrite {
  // Holds no program name and no line break: RunCommandLine adds both when it prints the text.
  std::string message;
};

// The file as a message names it: whole, whatever its length, with nothing in it that breaks the line.
std::string ShownFile(const std::string& file) {
  return ShownInput(file, std::string::npos);
}

// How velquon-route is asked, for the complaints about a station.
service::AskingForms Forms() {
  return {std::string(kProgram) + " FROM TO " + ByOption(), std::string(kProgram) + " --stations"};
}

struct Request {
  std::string from;
  std::string to;
  std::string by{kCriteria[0].word};
  std::string routes;
  bool json = false;
  bool compare = false;
  bool stations = false;
  bool table = false;
  std::string network;               // a network file or GTFS feed to read instead of the built-in network
  std::string writeNetwork;          // where to write the network in use
  std::string writeGtfs;             // where to write the network in use as a GTFS feed
  std::string routeTypes;            // the route_type values of a feed to read, "1,2"
  std::string at;                    // --at: "YYYY-MM-DD HH:MM" or "now"; empty: no time
  std::string arriveBy;              // --arrive-by: "YYYY-MM-DD HH:MM"; empty: none
  bool last = false;                 // --last: the last journey of --at's date or today
  std::string next;                  // --next N: the next N departures; empty: none
  std::optional<Language> language;  // --lang; none: the network's
};

// Where --network and --route-types say the network comes from.
service::NetworkSource SourceOf(const Request& request) {
  return {request.network, request.routeTypes.empty() ? std::vector<std::int32_t>{}
                                                      : service::ResolveRouteTypes(request.routeTypes)};
}

// The network in use: the built-in one, or the file or feed asked for, whole or not at all. What
// a feed's import left out is said in one line on standard error.
NetworkDescription NetworkInUse(const Request& request, std::ostream& err) {
  service::LoadedNetwork loaded = service::LoadNetwork(SourceOf(request));
  if (!loaded.warning.empty()) err << kProgram << ": " << ShownLine(loaded.warning) << '\n';
  return std::move(loaded.description);
}

// A file to write that is the network read, or lies in the feed folder read, is refused before
// anything is read: writing it would destroy the input.
void RefuseWritingOverInput(const std::string& option, const std::string& target, const Request& request) {
  if (target.empty() || request.network.empty() || !WritesOver(target, request.network)) return;
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(request.network, ec);
  throw BadInput{option + " " + ShownFile(target) + (folder ? " would write into " : " would write over ") +
                 ShownFile(request.network) + (folder ? ", the feed folder" : ", the file") +
                 " --network reads; write to another file"};
}

// A network is written with its timetable, a feed's or the one the network file read names, in the
// converted form: the timetable first, beside the file, then the network file that names it, so
// the file never names a timetable not yet whole. A feed whose timetable cannot be read is written
// without one, and that is said in one line.
void WriteNetworkTo(const std::string& fileName, const Request& request, NetworkDescription network,
                    std::ostream& err) {
  if (request.network.empty()) network.timetableFile.clear();
  std::optional<Timetable> timetable;
  std::vector<std::int32_t> routeTypes = network.timetableRouteTypes;
  if (!request.network.empty() && gtfs::LooksLikeFeed(request.network)) {
    routeTypes = request.routeTypes.empty() ? gtfs::ImportOptions{}.routeTypes
                                            : service::ResolveRouteTypes(request.routeTypes);
    auto opened = gtfs::OpenFeed(request.network);
    if (const auto* error = std::get_if<LoadError>(&opened))
      throw BadInput{ShownInput(ErrorLine(*error), 2000)};
    const gtfs::FeedSource& feed = *std::get<std::unique_ptr<gtfs::FeedSource>>(opened);
    if (feed.Has("trips.txt") && feed.Has("stop_times.txt")) {
      auto read = gtfs::ReadTimetable(feed, routeTypes);
      if (const auto* error = std::get_if<LoadError>(&read)) {
        err << kProgram << ": the timetable is left out: " << ShownLine(ErrorLine(*error)) << '\n';
      } else {
        timetable.emplace(std::move(std::get<Timetable>(read)));
      }
    }
  } else if (!network.timetableFile.empty()) {
    auto read = gtfs::ReadTimetableForm(request.network, network);
    if (const auto* error = std::get_if<LoadError>(&read))
      throw BadInput{ShownInput(ErrorLine(*error), 2000)};
    timetable.emplace(std::move(std::get<Timetable>(read)));
  }
  network.timetableFile.clear();
  network.timetableRouteTypes.clear();
  if (timetable) {
    network.timetableFile = gtfs::TimetableFileName(fileName);
    network.timetableRouteTypes = routeTypes;
    const std::string path = gtfs::TimetablePath(fileName, network.timetableFile);
    RefuseWritingOverInput("--write-network", path, request);
    const auto written = gtfs::WriteTimetableForm(*timetable, routeTypes, path);
    if (const auto* error = std::get_if<LoadError>(&written))
      throw FailedWrite{ShownFile(error->file) + ": " + ShownInput(error->message, 2000)};
  }
  if (const std::optional<std::string> failed = ReplaceFileWithText(fileName, WriteNetworkFile(network)))
    throw FailedWrite{ShownFile(fileName) + ": cannot be written: " + ShownInput(*failed)};
}

// The timetable --write-gtfs writes: a feed's, or the one the network file names or holds; none
// for the built-in network. A feed whose timetable cannot be read is written with the template
// trips, and that is said in one line; a network file's timetable that cannot be read is refused.
std::optional<Timetable> TimetableToWrite(const Request& request, const NetworkDescription& network,
                                          std::ostream& err) {
  if (request.network.empty()) return std::nullopt;
  if (gtfs::LooksLikeFeed(request.network)) {
    auto read = service::ReadTimetable(SourceOf(request), network);
    if (const auto* error = std::get_if<LoadError>(&read)) {
      err << kProgram << ": the timetable is left out: " << ShownLine(ErrorLine(*error)) << '\n';
      return std::nullopt;
    }
    return std::move(std::get<Timetable>(read));
  }
  if (!gtfs::HasTimetable(network)) return std::nullopt;
  return service::LoadTimetable(SourceOf(request), network, "--write-gtfs");
}

// The timed queries' need of a timetable, as the complaint that a network file names none says it.
constexpr std::string_view kTimedOptions = "--at, --arrive-by, --last and --next";

// --at, --arrive-by, --last, --next: the feed's timetable read in a pass of its own, and the
// journeys it gives at that time.
int AnswerAt(const Request& request, service::RouteService& routes, Language language, std::ostream& out) {
  const Station& start = service::ResolveStation(routes.Network(), request.from, "start", Forms());
  const Station& destination = service::ResolveStation(routes.Network(), request.to, "destination", Forms());
  RouteQuery query = routes.QueryBetween(start, destination);
  query.options.departures = request.next.empty() ? 0 : service::ResolveDepartures(request.next);
  query.options.lastOfDay = request.last;
  const Timetable& timetable = routes.ReadTimetable(kTimedOptions);
  const bool arriveBy = !request.arriveBy.empty();
  const LeaveAt at =
      arriveBy ? service::ResolveMoment("--arrive-by", request.arriveBy, timetable, false, routes.Origin())
               : service::ResolveMoment("--at", request.at.empty() ? "now" : request.at, timetable, true,
                                        routes.Origin());
  service::CheckWithinCalendar(timetable, at, routes.Origin());
  query.time =
      QueryTime{arriveBy ? QueryTime::Anchor::ArriveBy : QueryTime::Anchor::LeaveAt, at.day, at.seconds};
  routes.WriteTimedAnswer(out, query, request.json ? service::AnswerForm::Json : service::AnswerForm::Text,
                          language, arriveBy ? request.arriveBy : request.at);
  return 0;
}

// One network model and one engine over it answer the whole request.
int Answer(const Request& request, bool ranked, std::ostream& out, std::ostream& err) {
  RefuseWritingOverInput("--write-network", request.writeNetwork, request);
  RefuseWritingOverInput("--write-gtfs", request.writeGtfs, request);
  NetworkDescription description = NetworkInUse(request, err);
  if (!request.writeNetwork.empty()) {
    WriteNetworkTo(request.writeNetwork, request, description, err);
    return 0;
  }
  if (!request.writeGtfs.empty()) {
    const std::optional<Timetable> timetable = TimetableToWrite(request, description, err);
    const auto written = gtfs::WriteFeedZip(request.writeGtfs,
                                            gtfs::ExportFeed(description, timetable ? &*timetable : nullptr));
    if (const auto* error = std::get_if<LoadError>(&written))
      throw FailedWrite{ShownFile(error->file) + ": " + ShownInput(error->message, 2000)};
    return 0;
  }
  service::RouteService routes(std::move(description), SourceOf(request));
  const Language language = routes.AnswerLanguage(request.language);
  if ((!request.at.empty() && !request.compare) || !request.arriveBy.empty() || request.last ||
      !request.next.empty())
    return AnswerAt(request, routes, language, out);
  if (request.stations) {
    WriteStationList(out, routes.Network());
    return 0;
  }
  if (request.table) {
    TableProgress progress(out, err, IsTerminal(err));
    WriteTable(out, routes.Engine(), AnswerWordsIn(Translation(language)),
               [&progress](std::size_t done, std::size_t of) { progress.StartsDone(done, of); });
    return 0;
  }
  const RouteCriterion criterion = service::ResolveCriterion(request.by, language);
  const std::size_t routeCount = ranked ? service::ResolveRouteCount(request.routes) : 0;
  const Station& start = service::ResolveStation(routes.Network(), request.from, "start", Forms());
  const Station& destination = service::ResolveStation(routes.Network(), request.to, "destination", Forms());
  RouteQuery query = routes.QueryBetween(start, destination);
  query.criteria = {criterion};
  query.options.routes = routeCount;
  routes.CheckJoined(query);
  if (request.compare) {
    query.criteria = EveryCriterion();
    if (!request.at.empty()) {
      const Timetable& timetable = routes.ReadTimetable(kTimedOptions);
      const LeaveAt at = service::ResolveMoment("--at", request.at, timetable, true, routes.Origin());
      service::CheckWithinCalendar(timetable, at, routes.Origin());
      query.time = QueryTime{QueryTime::Anchor::LeaveAt, at.day, at.seconds};
    }
  }
  routes.WriteAnswer(out, query, request.json ? service::AnswerForm::Json : service::AnswerForm::Text,
                     language);
  return 0;
}

// The parser's complaint made one line: every argument it quotes shown as ShownInput shows it,
// its own line breaks as spaces, and any control character left escaped.
std::string SafeParseMessage(std::string message, int argc, const char* const* argv) {
  // Starts at 1 to pass over the program's own name.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string shown = ShownInput(arg);
    // An empty argument is found at every position, so the loop below would never end on it. One
    // that is shown unchanged needs no replacing.
    if (arg.empty() || shown == arg) continue;
    // The search goes on behind the text just put in, so an argument that occurs inside its own
    // shown form is not replaced again and again.
    for (std::size_t at = message.find(arg); at != std::string::npos;
         at = message.find(arg, at + shown.size()))
      message.replace(at, arg.size(), shown);
  }
  // Done before the closing ShownInput, which would otherwise show a line break as an escape and
  // not as a space.
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return ShownInput(message, message.size());
}

// Whether everything written reached the output; says so on err when not.
int Finished(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (!out) {
    err << kProgram << ": could not write the output\n";
    return kExitFailedWrite;
  }
  return status;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Fares, distances, times and routes between two stations of the metro network.", kProgram};
  app.footer(
      "Stations are named as the map prints them (西场), by point key ((310,300)), by the start or a part\n"
      "of one name (天河客运), by pinyin (xichang) or by pinyin initials (xc); a Latin name also by its\n"
      "words in any case and without accents, their starts (times sq) or first letters (tsq). Spaces\n"
      "around a name are ignored; a text that names several stations lists them.\n"
      "The criterion is a word in any case or a caption of the window's buttons (" +
      CriterionCaptions() + "; in English " + CriterionCaptions(Language::English) +
      ").\n"
      "The answers are in the network's language: Chinese for a Chinese network or one that names no\n"
      "language, English for any other; --lang chooses.\n"
      "The fare is charged on the shortest distance, whichever criterion chooses the route.\n"
      "Exit status: 0 answered, 1 the output could not be written, 2 a request that cannot be answered.\n"
      "Examples:\n"
      "  velquon-route 西场 小北\n"
      "  velquon-route --json 机场南 体育西路 --by time\n"
      "  velquon-route --compare 西朗 白云大道北\n"
      "  velquon-route --routes 5 西朗 白云大道北 --by transfers\n"
      "  velquon-route --table > answers.tsv");
  app.formatter(std::make_shared<UsageFormatter>());
  Request request;
  CLI::Option* from = app.add_option("FROM", request.from, "start station: name, point key or pinyin");
  CLI::Option* to = app.add_option("TO", request.to, "destination station: name, point key or pinyin");
  CLI::Option* by =
      app.add_option("--by", request.by, "choose the route by " + CriterionWords(", ", " or ", " (default)"));
  by->type_name("CRITERION");
  CLI::Option* json =
      app.add_flag("--json", request.json, "print the answer as one JSON object (docs/json.md)");
  CLI::Option* compare =
      app.add_flag("--compare", request.compare, "print the route each criterion chooses, one row each");
  CLI::Option* routes =
      app.add_option("--routes", request.routes, "print the N best routes under the criterion");
  routes->type_name("N");
  CLI::Option* stations =
      app.add_flag("--stations", request.stations, "list every station with its point key and lines");
  CLI::Option* table =
      app.add_flag("--table", request.table,
                   "print every answer between two stations under every criterion, tab-separated");
  CLI::Option* networkOption =
      app.add_option("--network", request.network,
                     "read the network from FILE instead of the built-in one (docs/network-format.md), or "
                     "from a GTFS feed, a .zip or a folder (docs/gtfs.md)");
  networkOption->type_name("FILE");
  CLI::Option* writeNetwork =
      app.add_option("--write-network", request.writeNetwork, "write the network in use to FILE and stop");
  writeNetwork->type_name("FILE");
  CLI::Option* writeGtfs = app.add_option("--write-gtfs", request.writeGtfs,
                                          "write the network in use to FILE.zip as a GTFS feed and stop");
  writeGtfs->type_name("FILE.zip");
  CLI::Option* routeTypes = app.add_option(
      "--route-types", request.routeTypes,
      "the route_type values of a GTFS feed to read (default 0,1,2,12: tram, metro, rail, monorail)");
  routeTypes->type_name("LIST");
  CLI::Option* atOption =
      app.add_option("--at", request.at,
                     "the journeys leaving at WHEN, \"YYYY-MM-DD HH:MM\" or now, by a GTFS feed's timetable "
                     "(docs/route-choice.md)");
  atOption->type_name("WHEN");
  CLI::Option* arriveByOption = app.add_option(
      "--arrive-by", request.arriveBy,
      "the journey leaving last that arrives by WHEN, \"YYYY-MM-DD HH:MM\", by a GTFS feed's timetable");
  arriveByOption->type_name("WHEN");
  CLI::Option* lastOption =
      app.add_flag("--last", request.last,
                   "the last journey of the service day of --at's date, or today's, by a feed's timetable");
  CLI::Option* nextOption = app.add_option(
      "--next", request.next,
      "the next N departures from --at's time or now, each best journey leaving within the hour");
  nextOption->type_name("N");
  std::string languageTyped;
  CLI::Option* languageOption = app.add_option(
      "--lang", languageTyped,
      "answer in LANG, " + std::string(kLanguageWords) + ", instead of the network's language");
  languageOption->type_name("LANG");
  bool version = false;
  CLI::Option* versionFlag = app.add_flag("--version", version, "print the program's version");
  // A flag given twice is refused as an option given twice is: a script that repeats one is
  // more likely to be wrong than to mean it.
  for (CLI::Option* flag : {json, compare, stations, table, versionFlag, lastOption})
    flag->multi_option_policy(CLI::MultiOptionPolicy::Throw);

  try {
    app.parse(argc, argv);
    if (version) {
      out << kProgram << ' ' << VELQUON_VERSION << '\n';
      return Finished(out, err, 0);
    }
    // Checked here rather than declared to the parser, which would crowd every line of --help.
    if (stations->count() > 0 && table->count() > 0)
      throw BadInput{"--stations and --table exclude each other"};
    if (writeNetwork->count() > 0 && (stations->count() > 0 || table->count() > 0))
      throw BadInput{"--write-network takes no --stations or --table"};
    if (writeGtfs->count() > 0 && (stations->count() > 0 || table->count() > 0 || writeNetwork->count() > 0))
      throw BadInput{"--write-gtfs takes no --stations, --table or --write-network"};
    if (routeTypes->count() > 0)
      service::RefuseRouteTypesWithoutFeed(networkOption->count() > 0, request.network);
    for (CLI::Option* timed : {atOption, arriveByOption, lastOption, nextOption}) {
      if (timed->count() == 0) continue;
      const std::string name = timed->get_name();
      if (networkOption->count() == 0)
        throw BadInput{name + " asks the timetable of a GTFS feed given with --network"};
      for (CLI::Option* other : {by, compare, routes, stations, table, writeNetwork, writeGtfs}) {
        // --compare --at: the criteria's rows, then the journeys leaving then.
        if (other == compare && timed == atOption) continue;
        if (other->count() > 0) throw BadInput{name + " takes no " + other->get_name()};
      }
    }
    if (arriveByOption->count() > 0) {
      for (CLI::Option* other : {atOption, lastOption, nextOption}) {
        if (other->count() > 0) throw BadInput{"--arrive-by takes no " + other->get_name()};
      }
    }
    if (lastOption->count() > 0 && nextOption->count() > 0)
      throw BadInput{"--last and --next exclude each other"};
    for (CLI::Option* listing : {stations, table, writeNetwork, writeGtfs}) {
      if (listing->count() == 0) continue;
      for (CLI::Option* other : {from, to, by, json, compare, routes}) {
        if (other->count() > 0) {
          throw BadInput{listing->get_name() +
                         " takes no stations, --by, --json, --compare or --routes (got " + other->get_name() +
                         ")"};
        }
      }
    }
    const std::vector<CLI::Option*> forms{json, compare, routes};
    for (std::size_t i = 0; i < forms.size(); ++i) {
      for (std::size_t j = i + 1; j < forms.size(); ++j) {
        if (forms[i]->count() > 0 && forms[j]->count() > 0)
          throw BadInput{forms[i]->get_name() + " and " + forms[j]->get_name() + " exclude each other"};
      }
    }
    if (compare->count() > 0 && by->count() > 0)
      throw BadInput{"--compare shows every criterion and takes no --by"};
    if (languageOption->count() > 0) request.language = service::ResolveLanguage(languageTyped);
    return Finished(out, err, Answer(request, routes->count() > 0, out, err));
  } catch (const CLI::Success&) {
    out << app.help();
    return Finished(out, err, 0);
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << SafeParseMessage(e.what(), argc, argv) << " (see --help)\n";
  } catch (const BadInput& e) {
    err << kProgram << ": " << e.message << '\n';
  } catch (const FailedWrite& e) {
    err << kProgram << ": " << e.message << '\n';
    return kExitFailedWrite;
  }
  return kExitBadInput;
}

}  // namespace velquon::cli
