#pragma once
// A GTFS feed (a folder, or a file ending in .zip) as a loader, read through the feed cache in
// cacheFolder when one is named (feed_cache.h; the programs name FeedCacheFolder()): a current
// entry instead of the conversion, and a new entry after it.

#include <filesystem>
#include <memory>

#include "network/loading/network_loader.h"

namespace velquon::loading {

[[nodiscard]] std::unique_ptr<const NetworkLoader> MakeFeedLoader(std::filesystem::path cacheFolder = {});

}  // namespace velquon::loading
