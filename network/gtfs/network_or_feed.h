#pragma once
// What --network names, read whichever it is: a GTFS feed (a folder, or a file ending in .zip)
// through the import, anything else as a network file. Both programs read their --network so.

#include <filesystem>
#include <string>
#include <variant>

#include "network/gtfs/feed_import.h"
#include "network/network_file.h"

namespace velquon::gtfs {

// The network, with the import's warning line (empty for a network file), or what is wrong. A
// feed is read through the cache in cacheFolder when one is named (feed_cache.h; the programs
// name FeedCacheFolder()): a current entry instead of the conversion, and a new entry after it.
[[nodiscard]] std::variant<ImportedNetwork, LoadError> ReadNetworkOrFeed(
    const std::string& path, const ImportOptions& options = {},
    const std::filesystem::path& cacheFolder = {});

}  // namespace velquon::gtfs
