#include "network/gtfs/network_or_feed.h"

#include <memory>
#include <utility>

#include "network/gtfs/feed_source.h"

namespace velquon::gtfs {

std::variant<ImportedNetwork, LoadError> ReadNetworkOrFeed(const std::string& path,
                                                           const ImportOptions& options) {
  if (!LooksLikeFeed(path)) {
    auto read = ReadNetworkFile(path);
    if (auto* error = std::get_if<LoadError>(&read)) return std::move(*error);
    return ImportedNetwork{std::get<NetworkDescription>(std::move(read)), {}};
  }
  auto opened = OpenFeed(path);
  if (auto* error = std::get_if<LoadError>(&opened)) return std::move(*error);
  auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened), options);
  if (auto* error = std::get_if<LoadError>(&imported)) return std::move(*error);
  return std::get<ImportedNetwork>(std::move(imported));
}

}  // namespace velquon::gtfs
