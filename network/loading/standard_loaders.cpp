/*
 * Builds a registry with the two standard formats and reads a path through it.
 */
#include "network/loading/standard_loaders.h"

#include "network/loading/feed_loader.h"
#include "network/loading/network_file_loader.h"

namespace velquon::loading {

LoaderRegistry StandardLoaders(const std::filesystem::path& cacheFolder) {
  LoaderRegistry loaders;
  // The feed must be asked first: the network file takes any path and would claim feeds too.
  loaders.Register(MakeFeedLoader(cacheFolder));
  loaders.Register(MakeNetworkFileLoader());
  return loaders;
}

std::variant<LoadedNetwork, LoadError> ReadNetworkOrFeed(const std::string& path, const LoadOptions& options,
                                                         const std::filesystem::path& cacheFolder) {
  return StandardLoaders(cacheFolder).Load(path, options);
}

}  // namespace velquon::loading
