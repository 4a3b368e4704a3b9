#include "network/loading/feed_loader.h"

#include <optional>
#include <string>
#include <utility>

#include "network/gtfs/feed_cache.h"
#include "network/gtfs/feed_source.h"

namespace velquon::loading {
namespace {

class FeedLoader final : public NetworkLoader {
 public:
  explicit FeedLoader(std::filesystem::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

  [[nodiscard]] std::string_view Name() const override { return "GTFS feed"; }
  [[nodiscard]] bool Applicable(const std::string& path) const override { return gtfs::LooksLikeFeed(path); }
  [[nodiscard]] std::variant<LoadedNetwork, LoadError> Load(const std::string& path,
                                                            const LoadOptions& options) const override {
    // Opened first, so that what no feed can be (a pipe, a device, a file past the limits) is
    // refused before the cache reads its bytes for their key.
    auto opened = gtfs::OpenFeed(path, options.limits);
    if (auto* error = std::get_if<LoadError>(&opened)) return std::move(*error);
    const std::optional<std::string> key =
        cacheFolder_.empty() ? std::nullopt : gtfs::NotedFeedCacheKey(cacheFolder_, path, options);
    if (key) {
      if (std::optional<LoadedNetwork> cached = gtfs::ReadCachedFeed(cacheFolder_, *key))
        return std::move(*cached);
    }
    auto imported = gtfs::ImportFeed(*std::get<std::unique_ptr<gtfs::FeedSource>>(opened), options);
    if (auto* error = std::get_if<LoadError>(&imported)) return std::move(*error);
    // A cache that cannot be written costs the next start the conversion, nothing more.
    if (key) gtfs::WriteCachedFeed(cacheFolder_, *key, std::get<LoadedNetwork>(imported));
    return std::get<LoadedNetwork>(std::move(imported));
  }

 private:
  std::filesystem::path cacheFolder_;
};

}  // namespace

std::unique_ptr<const NetworkLoader> MakeFeedLoader(std::filesystem::path cacheFolder) {
  return std::make_unique<FeedLoader>(std::move(cacheFolder));
}

}  // namespace velquon::loading
