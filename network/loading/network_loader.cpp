/*
 * Keeps the loaders in registration order and hands each path to the first one that takes it.
 */
#include "network/loading/network_loader.h"

#include <utility>

namespace velquon::loading {

void LoaderRegistry::Register(std::unique_ptr<const NetworkLoader> loader) {
  loaders_.push_back(std::move(loader));
}

const NetworkLoader* LoaderRegistry::Chosen(const std::string& path) const {
  for (const auto& loader : loaders_) {
    // The pointer is borrowed: the registry keeps ownership, so it must outlive the use.
    if (loader->Applicable(path)) return loader.get();
  }
  return nullptr;
}

std::variant<LoadedNetwork, LoadError> LoaderRegistry::Load(const std::string& path,
                                                            const LoadOptions& options) const {
  const NetworkLoader* loader = Chosen(path);
  // Reached when no catch-all loader is registered.
  if (loader == nullptr) return LoadError{path, 0, 0, "is in no format this program reads"};
  return loader->Load(path, options);
}

}  // namespace velquon::loading
