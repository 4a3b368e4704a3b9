#include "network/gtfs/timetable_form.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "network/gtfs/timetable_import.h"

namespace velquon::gtfs {
namespace {

// Every table the timetable reader reads; those a feed leaves out stay out.
constexpr std::array<std::string_view, 9> kTimetableTables{
    "agency.txt", "stops.txt",      "routes.txt",      "calendar.txt", "calendar_dates.txt",
    "trips.txt",  "stop_times.txt", "frequencies.txt", "transfers.txt"};

}  // namespace

std::string TimetableFileName(const std::string& networkFile) {
  return std::filesystem::path(networkFile).stem().string() + ".timetable.zip";
}

std::string TimetablePath(const std::string& networkFile, const std::string& timetableFile) {
  return (std::filesystem::path(networkFile).parent_path() / timetableFile).string();
}

std::variant<std::monostate, LoadError> WriteTimetableForm(const FeedSource& feed, const std::string& path) {
  FeedFiles files;
  for (const std::string_view table : kTimetableTables) {
    if (!feed.Has(table)) continue;
    auto opened = feed.Open(table);
    if (auto* problem = std::get_if<InputProblem>(&opened))
      return LoadError{feed.Name() + "/" + std::string(table), 0, 0, std::move(problem->message)};
    FeedFileStream& stream = *std::get<std::unique_ptr<FeedFileStream>>(opened);
    std::string& text = files[std::string(table)];
    std::array<char, 1 << 16> buffer{};
    for (std::ptrdiff_t got = stream.Read(buffer.data(), buffer.size()); got != 0;
         got = stream.Read(buffer.data(), buffer.size())) {
      if (got < 0) return LoadError{feed.Name() + "/" + std::string(table), 0, 0, stream.Problem()};
      text.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
  return WriteFeedZip(path, files);
}

std::variant<Timetable, LoadError> ReadTimetableForm(const std::string& networkFile,
                                                     const NetworkDescription& network) {
  auto opened = OpenFeed(TimetablePath(networkFile, network.timetableFile));
  if (auto* error = std::get_if<LoadError>(&opened)) return std::move(*error);
  return ReadTimetable(*std::get<std::unique_ptr<FeedSource>>(opened), network.timetableRouteTypes);
}

}  // namespace velquon::gtfs
