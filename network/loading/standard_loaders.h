#pragma once
// What --network names, read whichever format it is: a GTFS feed (a folder, or a file ending in
// .zip) through the import, anything else as a network file. Both programs read their --network so.

#include <filesystem>
#include <string>
#include <variant>

#include "network/loading/network_loader.h"

namespace velquon::loading {

// The formats both programs read, in the order they are asked: the feed, then the network file,
// which takes every path left. A new format is registered here, before the network file.
[[nodiscard]] LoaderRegistry StandardLoaders(const std::filesystem::path& cacheFolder = {});

// The network, with the import's warning line (empty for a network file), or what is wrong. A
// feed is read through the cache in cacheFolder when one is named (feed_loader.h).
[[nodiscard]] std::variant<LoadedNetwork, LoadError> ReadNetworkOrFeed(
    const std::string& path, const LoadOptions& options = {}, const std::filesystem::path& cacheFolder = {});

}  // namespace velquon::loading
