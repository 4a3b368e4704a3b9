#pragma once
// One format --network can name, behind one interface: what it is called, whether a path is its
// kind, and the network read from it. A registry asks its loaders in the order they were
// registered and reads a path with the first that takes it, so a new format is one reader and
// one registration (standard_loaders.cpp).

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/gtfs/feed_import.h"
#include "network/network_file.h"

namespace velquon::loading {

// The feed's options are the widest any format takes (the limits hold the network file's size too),
// and its result the widest any gives (a network with a note of what was left out), so every
// loader takes and gives these.
using LoadOptions = gtfs::ImportOptions;
using LoadedNetwork = gtfs::ImportedNetwork;

class NetworkLoader {
 public:
  NetworkLoader() = default;
  NetworkLoader(const NetworkLoader&) = delete;
  NetworkLoader& operator=(const NetworkLoader&) = delete;
  NetworkLoader(NetworkLoader&&) = delete;
  NetworkLoader& operator=(NetworkLoader&&) = delete;
  virtual ~NetworkLoader() = default;

  // The format, as tests and notes name it: "GTFS feed", "network file".
  [[nodiscard]] virtual std::string_view Name() const = 0;
  // True when path names this format, judged without reading it: a pipe or a device named is
  // refused by Load, never read here.
  [[nodiscard]] virtual bool Applicable(const std::string& path) const = 0;
  // The network at path, whole, or the first thing wrong with it.
  [[nodiscard]] virtual std::variant<LoadedNetwork, LoadError> Load(const std::string& path,
                                                                    const LoadOptions& options) const = 0;
};

class LoaderRegistry {
 public:
  // Asked after every loader registered before it.
  void Register(std::unique_ptr<const NetworkLoader> loader);
  // The first loader that takes path; none when no loader does.
  [[nodiscard]] const NetworkLoader* Chosen(const std::string& path) const;
  // The network read by the chosen loader; a path no loader takes is an error.
  [[nodiscard]] std::variant<LoadedNetwork, LoadError> Load(const std::string& path,
                                                            const LoadOptions& options) const;

 private:
  std::vector<std::unique_ptr<const NetworkLoader>> loaders_;
};

}  // namespace velquon::loading
