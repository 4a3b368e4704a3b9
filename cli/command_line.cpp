#include "cli/command_line.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/answer_language.h"
#include "cli/criterion_names.h"
#include "cli/json_answer.h"
#include "cli/output_formats.h"
#include "cli/station_names.h"
#include "cli/table_progress.h"
#include "cli/timed_answer.h"
#include "cli/timed_json.h"
#include "engine/route_search.h"
#include "engine/timed/timed_range.h"
#include "engine/timed/timed_search.h"
#include "language/program_language.h"
#include "language/translation.h"
#include "network/built_in_network.h"
#include "network/file_replacement.h"
#include "network/gtfs/feed_cache.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/route_types.h"
#include "network/gtfs/timetable_form.h"
#include "network/gtfs/timetable_import.h"
#include "network/loading/standard_loaders.h"
#include "network/network_file.h"
#include "network/shown_text.h"
#include "network/station_labels.h"

#ifndef VELQUON_VERSION
#error "the build defines VELQUON_VERSION as the project's version"
#endif

namespace velquon::cli {

namespace {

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

// A request the program cannot answer; its text is the one line shown to the user.
struct BadInput {
  std::string message;
};

// Output that could not be written, said in one line: the exit status 1 of a full disk.
struct FailedWrite {
  std::string message;
};

// The file as a message names it: whole, whatever its length, with nothing in it that breaks the line.
std::string ShownFile(const std::string& file) {
  return ShownInput(file, std::string::npos);
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

// What the complaint about several matching stations says they have in common with the text.
const char* SharedBy(NameMatch way) {
  switch (way) {
    case NameMatch::NamePrefix:
      return "names that begin with it";
    case NameMatch::NameSubstring:
      return "names that hold it";
    case NameMatch::Pinyin:
      return "stations read so";
    case NameMatch::Initials:
      return "stations with these pinyin initials";
    case NameMatch::PinyinPrefix:
      return "stations whose pinyin begins so";
    case NameMatch::Name:
      return "stations of that name";
    case NameMatch::LatinName:
      return "names of these words";
    case NameMatch::LatinPrefix:
      return "names whose words begin so";
    case NameMatch::LatinInitials:
      return "names whose words begin with these letters";
    case NameMatch::LatinWords:
      return "names with words that begin so";
    case NameMatch::Key:
    case NameMatch::LooseKey:
    case NameMatch::InitialsPrefix:
      break;
  }
  return "stations";
}

const Station& ResolveStation(const NetworkModel& network, const std::string& typed, const char* role) {
  const std::string_view text = TrimSpaces(typed);
  if (text.empty())
    throw BadInput{std::string("missing the ") + role + " station (usage: " + kProgram + " FROM TO " +
                   ByOption() + ")"};
  const StationMatch match = MatchStation(network, text);
  const std::string shown = "\"" + ShownInput(text) + "\"";
  if (match.stations.size() == 1) return *match.stations.front();
  if (match.stations.size() > 1) {
    // A name that other stations share is shown with its lines, and its key where they share
    // those too: each form names its station alone when typed back.
    const std::vector<std::string> labels = StationLabels(network);
    std::vector<std::string> names;
    for (const Station* station : match.stations) names.push_back(labels[station->id.index()]);
    throw BadInput{std::string("ambiguous ") + role + " station " + shown + "; " + SharedBy(match.way) +
                   ": " + JoinNames(names)};
  }
  const std::vector<std::string> closest = SuggestClosest(network, text);
  if (closest.empty()) {
    throw BadInput{std::string("unknown ") + role + " station " + shown + "; no station is named like it (" +
                   kProgram + " --stations lists them all)"};
  }
  const char* kind = ParsePointText(text)    ? "nearest on the map"
                     : text.starts_with('(') ? "closest keys"
                                             : "closest names";
  throw BadInput{std::string("unknown ") + role + " station " + shown + "; " + kind + ": " +
                 JoinNames(closest)};
}

RouteCriterion ResolveCriterion(const std::string& typed, Language language) {
  if (const std::optional<RouteCriterion> criterion = CriterionFromWord(typed)) return *criterion;
  throw BadInput{"unknown criterion \"" + ShownInput(typed) + "\" for --by (use " +
                 CriterionWords(", ", " or ") +
                 ", in any case, or a caption of the window: " + CriterionCaptions(language) + ")"};
}

// The language --lang names.
Language ResolveLanguage(const std::string& typed) {
  if (const std::optional<Language> language = LanguageNamed(TrimSpaces(typed))) return *language;
  throw BadInput{"unknown language \"" + ShownInput(typed) + "\" for --lang (use " +
                 std::string(kLanguageWords) + ")"};
}

// The most --routes takes: nine digits, more routes than there are between any two stations.
constexpr std::size_t kMostRoutes = 999'999'999;
// --next: the departures listed lie within the hour from the time asked.
constexpr std::int32_t kRangeSeconds = 3600;

// The number of --routes: a whole number from 1 to kMostRoutes.
std::size_t ResolveRouteCount(const std::string& typed) {
  const std::string_view text = TrimSpaces(typed);
  std::size_t count = 0;
  // Nine digits at most: the count cannot overflow, and more routes than that are all there are.
  bool whole = !text.empty() && text.size() <= 9;
  for (const char c : text) {
    whole = whole && c >= '0' && c <= '9';
    if (whole) count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (!whole || count == 0)
    throw BadInput{"--routes takes a whole number from 1 to " + std::to_string(kMostRoutes) + " (got \"" +
                   ShownInput(typed) + "\")"};
  return count;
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

// "0,1,2,12": whole numbers between commas.
std::vector<std::int32_t> ParseRouteTypes(const std::string& typed) {
  std::optional<std::vector<std::int32_t>> types = gtfs::ParseRouteTypes(typed);
  if (!types) {
    throw BadInput{"--route-types takes route_type numbers between commas, such as 1,2 (got \"" +
                   ShownInput(typed) + "\")"};
  }
  return std::move(*types);
}

// The network in use: the built-in one, or the file or feed asked for, whole or not at all. What
// a feed's import left out is said in one line on standard error.
NetworkDescription NetworkInUse(const Request& request, std::ostream& err) {
  if (request.network.empty()) return BuiltInNetwork();
  gtfs::ImportOptions options;
  if (!request.routeTypes.empty()) options.routeTypes = ParseRouteTypes(request.routeTypes);
  auto read = loading::ReadNetworkOrFeed(request.network, options, gtfs::FeedCacheFolder());
  if (const auto* error = std::get_if<LoadError>(&read)) throw BadInput{ErrorLine(*error)};
  auto& network = std::get<gtfs::ImportedNetwork>(read);
  if (!network.warning.empty()) err << kProgram << ": " << ShownLine(network.warning) << '\n';
  return std::move(network.network);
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
    routeTypes =
        request.routeTypes.empty() ? gtfs::ImportOptions{}.routeTypes : ParseRouteTypes(request.routeTypes);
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

// The station of the timetable that is the network's station: a feed's station keeps its stop_id.
TimedStationId TimedStationOf(const Timetable& timetable, const NetworkDescription& description,
                              const Station& station) {
  for (const StationDescription& described : description.stations) {
    if (described.x != station.x || described.y != station.y) continue;
    for (std::size_t s = 0; s < timetable.Stations().size(); ++s) {
      if (timetable.Stations()[s].id == described.id) return TimedStationId(static_cast<std::int32_t>(s));
    }
  }
  throw BadInput{"the timetable has no station " + station.name + " " + station.key};
}

// A date and time typed to an option, or the present moment in the timetable's zone for "now".
LeaveAt MomentTyped(const std::string& option, const std::string& typed, const Timetable& timetable,
                    bool nowAllowed) {
  if (nowAllowed && typed == "now") {
    std::optional<LeaveAt> now = NowIn(timetable.TimeZone());
    if (!now) {
      throw BadInput{option + " now needs the feed's time zone, and agency.txt's agency_timezone \"" +
                     ShownInput(timetable.TimeZone()) + "\" is not one this system knows"};
    }
    return *now;
  }
  std::optional<LeaveAt> at = ParseLeaveAt(typed);
  if (!at) {
    throw BadInput{option + " takes a date and a time, \"YYYY-MM-DD HH:MM\"" +
                   (nowAllowed ? ", or now" : "") + " (got \"" + ShownInput(typed) + "\")"};
  }
  return *at;
}

// "08:05" for seconds of a day.
std::string ClockOf(std::int32_t seconds) {
  const auto two = [](std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return two(seconds / 3600) + ":" + two(seconds / 60 % 60);
}

// The timetable: a feed's, read in a pass of its own or kept converted in the feed cache, or the
// one a network file names.
Timetable TimetableOf(const Request& request, const NetworkDescription& description) {
  if (!gtfs::LooksLikeFeed(request.network)) {
    if (description.timetableFile.empty())
      throw BadInput{ShownFile(request.network) +
                     " names no timetable, and --at, --arrive-by, --last and "
                     "--next need one"};
    auto read = gtfs::ReadTimetableForm(request.network, description);
    if (const auto* error = std::get_if<LoadError>(&read))
      throw BadInput{ShownInput(ErrorLine(*error), 2000)};
    return std::move(std::get<Timetable>(read));
  }
  gtfs::ImportOptions options;
  if (!request.routeTypes.empty()) options.routeTypes = ParseRouteTypes(request.routeTypes);
  auto read = gtfs::ReadFeedTimetable(gtfs::FeedCacheFolder(), request.network, options);
  if (const auto* error = std::get_if<LoadError>(&read)) throw BadInput{ShownInput(ErrorLine(*error), 2000)};
  return std::move(std::get<Timetable>(read));
}

void CheckWithinCalendar(const Timetable& timetable, const LeaveAt& at) {
  if (at.day < timetable.FirstDay() || at.day > timetable.LastDay()) {
    throw BadInput{DateText(at.day) + " is outside the feed's calendar, which runs from " +
                   DateText(timetable.FirstDay()) + " to " + DateText(timetable.LastDay())};
  }
}

// --compare --at: the journeys leaving then, one row each, to follow the criteria's rows; made
// before anything is written, so that a bad time writes nothing.
std::string ComparisonRowsAt(const Request& request, const NetworkDescription& description,
                             const Station& start, const Station& destination, Language language,
                             const std::string& walkWord) {
  const Timetable timetable = TimetableOf(request, description);
  const LeaveAt at = MomentTyped("--at", request.at, timetable, true);
  CheckWithinCalendar(timetable, at);
  const timed::TimedQuery query{TimedStationOf(timetable, description, start),
                                TimedStationOf(timetable, description, destination), at.day, at.seconds};
  const std::vector<timed::TimedJourney> shown = ShownJourneys(timed::EarliestArrivals(timetable, query));
  std::ostringstream out;
  out << '\n';
  if (shown.empty()) {
    out << "no journey leaves at or after " << DateText(at.day) << ' ' << ClockOf(at.seconds)
        << " before the next day's service ends\n";
  } else {
    WriteTimedRows(out, timetable, query, shown, TimedWordsIn(Translation(language)), walkWord);
  }
  return out.str();
}

// --next N: a whole number of departures, 1 to 99.
int DeparturesTyped(const std::string& typed) {
  const bool digits = !typed.empty() && typed.size() <= 2 &&
                      std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int count = digits ? std::stoi(typed) : 0;
  if (count < 1)
    throw BadInput{"--next takes a number of departures from 1 to 99 (got \"" + ShownInput(typed) + "\")"};
  return count;
}

void WriteDepartures(std::ostream& out, const Timetable& timetable,
                     const std::vector<timed::TimedDeparture>& found, Language language) {
  const TimedWords words = TimedWordsIn(Translation(language));
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i > 0) out << '\n';
    WriteTimedJourney(out, timetable, found[i].leaves, found[i].journey, words);
  }
}

// --at, --arrive-by, --last, --next: the feed's timetable read in a pass of its own, and the
// journeys it gives at that time.
int AnswerAt(const Request& request, const NetworkDescription& description, const NetworkModel& network,
             Language language, std::ostream& out) {
  const Station& start = ResolveStation(network, request.from, "start");
  const Station& destination = ResolveStation(network, request.to, "destination");
  if (start.id == destination.id) {
    throw BadInput{"start and destination are the same station: " + start.name + " " + start.key};
  }
  const int departures = request.next.empty() ? 0 : DeparturesTyped(request.next);
  const Timetable timetable = TimetableOf(request, description);
  const bool arriveBy = !request.arriveBy.empty();
  const LeaveAt at = arriveBy ? MomentTyped("--arrive-by", request.arriveBy, timetable, false)
                              : MomentTyped("--at", request.at.empty() ? "now" : request.at, timetable, true);
  CheckWithinCalendar(timetable, at);
  if (request.json && !IsoTimeIn(timetable.TimeZone(), at.day, at.seconds)) {
    throw BadInput{"--json writes times in the feed's time zone, and agency.txt's agency_timezone \"" +
                   ShownInput(timetable.TimeZone()) + "\" is not one this system knows"};
  }
  const TimedStationId from = TimedStationOf(timetable, description, start);
  const TimedStationId to = TimedStationOf(timetable, description, destination);
  const std::string between =
      " from " + start.name + " " + start.key + " to " + destination.name + " " + destination.key;
  const std::string noJourney = "no journey of at most " + std::to_string(timed::kMostChanges) + " changes";
  const timed::TimedQuery query{from, to, at.day, at.seconds};
  std::vector<timed::TimedDeparture> found;
  std::string_view kind = "leaveAt";
  if (arriveBy) {
    kind = "arriveBy";
    auto latest = timed::LatestDeparture(timetable, from, to, at.day, at.seconds);
    if (!latest) {
      throw BadInput{noJourney + between + " leaving in the day before " + ShownInput(request.arriveBy) +
                     " arrives by then"};
    }
    found.push_back(std::move(*latest));
  } else if (request.last) {
    kind = "last";
    auto last = timed::LastJourney(timetable, from, to, at.day);
    if (!last) throw BadInput{noJourney + between + " runs on " + DateText(at.day)};
    found.push_back(std::move(*last));
  } else if (departures > 0) {
    kind = "next";
    found = timed::NextDepartures(timetable, query, departures, at.seconds + kRangeSeconds);
    if (found.empty()) {
      // No ride leaves within the hour, but a walk alone may still get there.
      timed::TimedAnswer answer = timed::EarliestArrivals(timetable, query);
      auto& best = answer.byChanges[timed::kMostChanges];
      if (best && best->legs.size() == 1 && best->legs.front().walk)
        found.push_back({query, std::move(*best)});
    }
    if (found.empty()) {
      throw BadInput{noJourney + between + " leaves within the hour from " + DateText(at.day) + " " +
                     ClockOf(at.seconds)};
    }
  } else {
    const timed::TimedAnswer answer = timed::EarliestArrivals(timetable, query);
    if (!answer.byChanges[timed::kMostChanges]) {
      throw BadInput{noJourney + " leaves " + start.name + " " + start.key + " at or after " +
                     ShownInput(request.at) + " for " + destination.name + " " + destination.key +
                     " before the next day's service ends"};
    }
    for (timed::TimedJourney& journey : ShownJourneys(answer)) found.push_back({query, std::move(journey)});
  }
  if (request.json) {
    WriteTimedJson(out, timetable, start, destination, kind, query, found);
  } else {
    WriteDepartures(out, timetable, found, language);
  }
  return 0;
}

// One network model and one engine over it answer the whole request.
int Answer(const Request& request, bool ranked, std::ostream& out, std::ostream& err) {
  RefuseWritingOverInput("--write-network", request.writeNetwork, request);
  RefuseWritingOverInput("--write-gtfs", request.writeGtfs, request);
  const NetworkDescription description = NetworkInUse(request, err);
  if (!request.writeNetwork.empty()) {
    WriteNetworkTo(request.writeNetwork, request, description, err);
    return 0;
  }
  if (!request.writeGtfs.empty()) {
    const auto written = gtfs::WriteFeedZip(request.writeGtfs, gtfs::ExportFeed(description));
    if (const auto* error = std::get_if<LoadError>(&written))
      throw FailedWrite{ShownFile(error->file) + ": " + ShownInput(error->message, 2000)};
    return 0;
  }
  const NetworkModel network(description);
  const Language language = ChosenLanguage(request.language, description.language);
  if ((!request.at.empty() && !request.compare) || !request.arriveBy.empty() || request.last ||
      !request.next.empty())
    return AnswerAt(request, description, network, language, out);
  const RouteEngine engine(network);
  const AnswerWords words = AnswerWordsIn(Translation(language));
  if (request.stations) {
    WriteStationList(out, network);
    return 0;
  }
  if (request.table) {
    TableProgress progress(out, err, IsTerminal(err));
    WriteTable(out, engine, words,
               [&progress](std::size_t done, std::size_t of) { progress.StartsDone(done, of); });
    return 0;
  }
  const RouteCriterion criterion = ResolveCriterion(request.by, language);
  const std::size_t routeCount = ranked ? ResolveRouteCount(request.routes) : 0;
  const Station& start = ResolveStation(network, request.from, "start");
  const Station& destination = ResolveStation(network, request.to, "destination");
  if (start.id == destination.id) {
    throw BadInput{"start and destination are the same station: " + start.name + " " + start.key};
  }
  if (network.PartOf(start.id) != network.PartOf(destination.id)) {
    throw BadInput{"no route joins " + start.name + " " + start.key + " and " + destination.name + " " +
                   destination.key + ": no ride joins the parts of the network they are in"};
  }
  if (engine.Answer(start.key, destination.key, criterion).routeCount == 0) {
    throw BadInput{"no route of at most " + std::to_string(kMaxSearchDepth) + " changes of line joins " +
                   start.name + " " + start.key + " and " + destination.name + " " + destination.key};
  }
  if (request.compare) {
    const std::string timedRows =
        request.at.empty()
            ? ""
            : ComparisonRowsAt(request, description, start, destination, language, words.walkWord);
    WriteComparison(out, engine, start, destination, words);
    out << timedRows;
  } else if (ranked) {
    WriteBestRoutes(out, engine, start, destination, criterion, routeCount, words);
  } else if (request.json) {
    WriteJsonAnswer(out, network, AnswerRoute(engine, start, destination, criterion), words);
  } else {
    WritePlainAnswer(out, network, AnswerRoute(engine, start, destination, criterion), words);
  }
  return 0;
}

// The parser's complaint made one line: every argument it quotes shown as ShownInput shows it,
// its own line breaks as spaces, and any control character left escaped.
std::string SafeParseMessage(std::string message, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string shown = ShownInput(arg);
    if (arg.empty() || shown == arg) continue;
    for (std::size_t at = message.find(arg); at != std::string::npos;
         at = message.find(arg, at + shown.size()))
      message.replace(at, arg.size(), shown);
  }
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
    if (routeTypes->count() > 0 && !(networkOption->count() > 0 && gtfs::LooksLikeFeed(request.network)))
      throw BadInput{"--route-types chooses the modes of a GTFS feed given with --network"};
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
    if (languageOption->count() > 0) request.language = ResolveLanguage(languageTyped);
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
