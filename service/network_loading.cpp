/*
 * Turns a source's path into a network and, separately, a timetable. An empty path selects the
 * built-in network; otherwise the loaders read a network file or GTFS feed, and
 * gtfs::LooksLikeFeed decides which timetable reader runs. LoadNetwork comes first, since the
 * timetable functions take the description it returns. ReadTimetable hands a failure back as a
 * LoadError, while the Load functions throw it as BadInput.
 */
#include "service/network_loading.h"

#include <memory>
#include <optional>
#include <utility>

#include "network/built_in_network.h"
#include "network/gtfs/feed_cache.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/network_timetable.h"
#include "network/gtfs/route_types.h"
#include "network/gtfs/timetable_form.h"
#include "network/gtfs/timetable_import.h"
#include "network/loading/standard_loaders.h"
#include "network/shown_text.h"

namespace velquon::service {

namespace {

// The route_type values a feed is read with.
std::vector<std::int32_t> RouteTypesOf(const NetworkSource& source) {
  // Both the network and the timetable pass of a feed take their modes from here, so the two agree
  // on which routes are read.
  return source.routeTypes.empty() ? gtfs::ImportOptions{}.routeTypes : source.routeTypes;
}

}  // namespace

// Throws unless both conditions hold, whatever the types are, so call it only when --route-types
// was typed.
void RefuseRouteTypesWithoutFeed(bool networkGiven, const std::string& path) {
  if (!(networkGiven && gtfs::LooksLikeFeed(path)))
    throw BadInput{"--route-types chooses the modes of a GTFS feed given with --network"};
}

std::vector<std::int32_t> ResolveRouteTypes(const std::string& typed) {
  std::optional<std::vector<std::int32_t>> types = gtfs::ParseRouteTypes(typed);
  if (!types) {
    throw BadInput{"--route-types takes route_type numbers between commas, such as 1,2 (got \"" +
                   ShownInput(typed) + "\")"};
  }
  return std::move(*types);
}

TimetableOrigin TimetableOriginOf(const NetworkSource& source, const NetworkDescription& description) {
  if (gtfs::LooksLikeFeed(source.path)) return TimetableOrigin::Feed;
  // A description with no timetable also gives ConvertedFile, so the result has meaning only where
  // one exists.
  return description.writtenTimetable ? TimetableOrigin::WrittenInFile : TimetableOrigin::ConvertedFile;
}

LoadedNetwork LoadNetwork(const NetworkSource& source) {
  // Returns before the feed cache folder is looked up, with an empty warning.
  if (source.path.empty()) return {BuiltInNetwork(), {}};
  gtfs::ImportOptions options;
  options.routeTypes = RouteTypesOf(source);
  auto read = loading::ReadNetworkOrFeed(source.path, options, gtfs::FeedCacheFolder());
  if (const auto* error = std::get_if<LoadError>(&read)) throw BadInput{ErrorLine(*error)};
  auto& network = std::get<gtfs::ImportedNetwork>(read);
  return {std::move(network.network), std::move(network.warning)};
}

std::variant<Timetable, LoadError> ReadTimetable(const NetworkSource& source,
                                                 const NetworkDescription& description) {
  if (!gtfs::LooksLikeFeed(source.path)) {
    if (!gtfs::HasTimetable(description)) return LoadError{source.path, 0, 0, "names no timetable"};
    return gtfs::ReadNetworkTimetable(source.path, description);
  }
  gtfs::ImportOptions options;
  options.routeTypes = RouteTypesOf(source);
  return gtfs::ReadFeedTimetable(gtfs::FeedCacheFolder(), source.path, options);
}

Timetable LoadTimetable(const NetworkSource& source, const NetworkDescription& description,
                        std::string_view needs) {
  // Tested ahead of ReadTimetable, which makes the same check but cannot name the options in
  // `needs`.
  if (!gtfs::LooksLikeFeed(source.path) && !gtfs::HasTimetable(description)) {
    throw BadInput{ShownInput(source.path, std::string::npos) + " names no timetable, and " +
                   std::string(needs) + " need one"};
  }
  auto read = ReadTimetable(source, description);
  if (const auto* error = std::get_if<LoadError>(&read)) throw BadInput{ShownInput(ErrorLine(*error), 2000)};
  // std::get yields a reference into `read`, so without the move the whole timetable would be
  // copied.
  return std::move(std::get<Timetable>(read));
}

}  // namespace velquon::service
