/*
 * Finds where a network's timetable lies, writes it in the converted form, and reads it back from
 * either of two forms. Reading builds the path from the network file's folder, looks at the first
 * two bytes and hands the path on to the converted form's reader or to the feed importer. Both are
 * given the network's route types, and both report failure as a LoadError.
 */
#include "network/gtfs/timetable_form.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_file.h"
#include "network/gtfs/timetable_import.h"
#include "network/input_file.h"

namespace velquon::gtfs {

std::string TimetableFileName(const std::string& networkFile) {
  return std::filesystem::path(networkFile).stem().string() + ".timetable.bin";
}

std::string TimetablePath(const std::string& networkFile, const std::string& timetableFile) {
  return (std::filesystem::path(networkFile).parent_path() / timetableFile).string();
}

std::variant<std::monostate, LoadError> WriteTimetableForm(const Timetable& timetable,
                                                           const std::vector<std::int32_t>& routeTypes,
                                                           const std::string& path) {
  return WriteTimetableFile(path, timetable, routeTypes);
}

std::variant<Timetable, LoadError> ReadTimetableForm(const std::string& networkFile,
                                                     const NetworkDescription& network) {
  const std::string path = TimetablePath(networkFile, network.timetableFile);
  // A zip archive's first bytes are "PK"; anything else is read as the converted form, whose own
  // mark it must then begin with.
  std::array<char, 2> start{};
  {
    auto opened = InputFile::Open(path);
    if (auto* problem = std::get_if<InputProblem>(&opened))
      return LoadError{path, 0, 0, std::move(problem->message)};
    // A file shorter than two bytes leaves start all zero, so it goes to the converted form's
    // reader and not the feed's.
    if (std::get<InputFile>(opened).ReadAt(start.data(), start.size(), 0) != 2) start = {};
  }
  if (std::string_view(start.data(), start.size()) != "PK")
    return ReadTimetableFile(path, network.timetableRouteTypes);
  auto feed = OpenFeed(path);
  if (auto* error = std::get_if<LoadError>(&feed)) return std::move(*error);
  return ReadTimetable(*std::get<std::unique_ptr<FeedSource>>(feed), network.timetableRouteTypes);
}

}  // namespace velquon::gtfs
