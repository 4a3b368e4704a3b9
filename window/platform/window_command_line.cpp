/*
 * Turns the program's arguments into a WindowCommand and then fills it in stages.
 * ReadWindowCommandLine parses and checks the words without loading the network, ReadAskedNetwork
 * loads it into the same command, and AsksForTimetable and ReadAskedTimetable work from the loaded
 * result. A set exitStatus after either of the first two means the caller stops there.
 */
#include "window/platform/window_command_line.h"

#include <cstdint>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "network/gtfs/feed_source.h"
#include "network/gtfs/network_timetable.h"
#include "network/network_file.h"
#include "network/shown_text.h"
#include "service/bad_input.h"
#include "service/network_loading.h"
#include "service/query_resolution.h"

#ifndef VELQUON_VERSION
#error "the build defines VELQUON_VERSION as the project's version"
#endif

namespace velquon {

namespace {

constexpr const char* kProgram = "velquon";
constexpr int kExitUsage = 2;
constexpr int kExitOutOfMemory = 2;

// Where --network and --route-types say the network comes from.
service::NetworkSource SourceOf(const WindowCommand& command) {
  // The network and its timetable are both read from this one source, so the same route types
  // apply to both.
  return {command.networkFile, command.importOptions.routeTypes};
}

}  // namespace

WindowCommand ReadWindowCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "The metro map: click a start and a destination for the fare, the distance, the time and the route.",
      kProgram};
  app.footer(
      "Without --network the window shows the built-in network. The toolkit's own options (such as\n"
      "-platform offscreen) are passed on to it.\n"
      "The window speaks the network's language: Chinese for a Chinese network or one that names no\n"
      "language, English for any other; --lang chooses.\n"
      "Exit status: 0 closed, 1 a network file that cannot be loaded or no display, 2 a wrong command line.");
  // The toolkit's options are single-dash words, some with a value after them; they are left for it.
  app.allow_extras();
  std::string networkFile;
  app.add_option("--network", networkFile,
                 "show the network in FILE (docs/network-format.md), or of a GTFS feed, a .zip or a folder "
                 "(docs/gtfs.md)")
      ->type_name("FILE");
  std::string language;
  // The option is kept because its count tells an absent --lang from one given with an empty
  // value, which the string alone cannot.
  CLI::Option* languageOption =
      app.add_option("--lang", language,
                     "speak LANG, " + std::string(kLanguageWords) + ", instead of the network's language");
  languageOption->type_name("LANG");
  std::string routeTypes;
  CLI::Option* routeTypesOption =
      app.add_option(
             "--route-types", routeTypes,
             "the route_type values of a GTFS feed to read (default 0,1,2,12: tram, metro, rail, monorail)")
          ->type_name("LIST");
  bool version = false;
  app.add_flag("--version", version, "print the program's version");

  WindowCommand command;
  try {
    app.parse(argc, argv);
    // Extras are what the parser did not know. "-platform offscreen" leaves two words that pass,
    // while a misspelt "--netwrok" is refused with status 2.
    for (const std::string& extra : app.remaining()) {
      if (extra.starts_with("--")) {
        err << kProgram << ": unknown argument " << extra << " (see --help)\n";
        command.exitStatus = kExitUsage;
        return command;
      }
    }
  } catch (const CLI::Success&) {
    // --help ends the parse with an exception. CLI::Success derives from CLI::ParseError, so it
    // has to be caught first, or help would go to err with status 2.
    out << app.help();
    command.exitStatus = 0;
    return command;
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << e.what() << " (see --help)\n";
    command.exitStatus = kExitUsage;
    return command;
  }
  // Tested before the values are resolved: "--version --lang xx" prints the version and exits with
  // 0, whatever xx is.
  if (version) {
    out << kProgram << ' ' << VELQUON_VERSION << '\n';
    command.exitStatus = 0;
    return command;
  }
  try {
    if (languageOption->count() > 0) command.language = service::ResolveLanguage(language);
  } catch (const service::BadInput& e) {
    err << kProgram << ": " << e.message << '\n';
    command.exitStatus = kExitUsage;
    return command;
  }
  // The rules velquon-route has for --route-types, before any network is read.
  try {
    if (routeTypesOption->count() > 0) {
      // Comes before the list is resolved, so if both would fail, this message is the one shown.
      // Without the option, routeTypes keeps its default.
      service::RefuseRouteTypesWithoutFeed(!networkFile.empty(), networkFile);
      command.importOptions.routeTypes = service::ResolveRouteTypes(routeTypes);
    }
  } catch (const service::BadInput& e) {
    err << kProgram << ": " << e.message << " (see --help)\n";
    command.exitStatus = kExitUsage;
    return command;
  }
  command.networkFile = networkFile;
  return command;
}

void ReadAskedNetwork(WindowCommand& command, std::ostream& notes) {
  // With no file named, network stays empty, which stands for the built-in one.
  if (command.networkFile.empty()) return;
  service::LoadedNetwork read;
  try {
    read = service::LoadNetwork(SourceOf(command));
  } catch (const std::bad_alloc&) {
    command.problem = command.networkFile + ": not enough memory to read it";
    command.exitStatus = kExitOutOfMemory;
    return;
  } catch (const service::BadInput& e) {
    // The line velquon-route says: the service makes both.
    command.problem = e.message;
    // On failure network stays empty too, just as for the built-in network, so exitStatus must be
    // checked before network is used.
    command.exitStatus = 1;
    return;
  }
  // What a feed's import left out is no reason to stop: said on standard error, as a note.
  if (!read.warning.empty()) notes << kProgram << ": " << ShownLine(read.warning) << '\n';
  command.network = std::move(read.description);
}

bool AsksForTimetable(const WindowCommand& command) {
  // The test of network comes first because HasTimetable dereferences it; after a failed load the
  // answer is false.
  return command.network && !command.networkFile.empty() &&
         (gtfs::LooksLikeFeed(command.networkFile) || gtfs::HasTimetable(*command.network));
}

// In a pass of its own, as velquon-route --at reads it: a feed's (kept converted in the feed
// cache), or the one a network file names.
std::unique_ptr<Timetable> ReadAskedTimetable(const WindowCommand& command, std::ostream& notes) {
  // Dereferences network unchecked: call this only when AsksForTimetable has returned true.
  std::variant<Timetable, LoadError> read = service::ReadTimetable(SourceOf(command), *command.network);
  if (const auto* error = std::get_if<LoadError>(&read)) {
    notes << kProgram << ": the timetable is not read: " << ErrorLine(*error) << '\n';
    return nullptr;
  }
  auto timetable = std::make_unique<Timetable>(std::move(std::get<Timetable>(read)));
  // A first day after the last means no day of service, and no note is written. A timetable whose
  // first and last day are equal covers one day and is kept.
  if (timetable->FirstDay() > timetable->LastDay()) return nullptr;
  return timetable;
}

}  // namespace velquon
