#include "network/gtfs/network_or_feed.h"

#include <memory>
#include <utility>

#include "network/gtfs/feed_cache.h"
#include "network/gtfs/feed_source.h"

namespace velquon::gtfs {

std::variant<ImportedNetwork, LoadError> ReadNetworkOrFeed(const std::string& path,
                                                           const ImportOptions& options,
                                                           const std::filesystem::path& cacheFolder) {
  if (!LooksLikeFeed(path)) {
    auto read = ReadNetworkFile(path, options.limits.networkFileBytes);
    if (auto* error = std::get_if<LoadError>(&read)) return std::move(*error);
    return ImportedNetwork{std::get<NetworkDescription>(std::move(read)), {}};
  }
  // Opened first, so that what no feed can be (a pipe, a device, a file past the limits) is refused
  // before the cache reads its bytes for their key.
  auto opened = OpenFeed(path, options.limits);
  if (auto* error = std::get_if<LoadError>(&opened)) return std::move(*error);
  const std::optional<std::string> key =
      cacheFolder.empty() ? std::nullopt : NotedFeedCacheKey(cacheFolder, path, options);
  if (key) {
    if (std::optional<ImportedNetwork> cached = ReadCachedFeed(cacheFolder, *key)) return std::move(*cached);
  }
  auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened), options);
  if (auto* error = std::get_if<LoadError>(&imported)) return std::move(*error);
  // A cache that cannot be written costs the next start the conversion, nothing more.
  if (key) WriteCachedFeed(cacheFolder, *key, std::get<ImportedNetwork>(imported));
  return std::get<ImportedNetwork>(std::move(imported));
}

}  // namespace velquon::gtfs
