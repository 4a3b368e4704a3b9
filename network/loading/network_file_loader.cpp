/*
 * Adapts the network file reader to the loader interface, passing on its error or wrapping its
 * description.
 */
#include "network/loading/network_file_loader.h"

#include <utility>

namespace velquon::loading {
namespace {

class NetworkFileLoader final : public NetworkLoader {
 public:
  [[nodiscard]] std::string_view Name() const override { return "network file"; }
  // Taking every path means a loader registered after this one is not reached.
  [[nodiscard]] bool Applicable(const std::string& /*path*/) const override { return true; }
  [[nodiscard]] std::variant<LoadedNetwork, LoadError> Load(const std::string& path,
                                                            const LoadOptions& options) const override {
    auto read = ReadNetworkFile(path, options.limits.networkFileBytes);
    if (auto* error = std::get_if<LoadError>(&read)) return std::move(*error);
    // The second member stays empty, as a network file brings no import note.
    return LoadedNetwork{std::get<NetworkDescription>(std::move(read)), {}};
  }
};

}  // namespace

std::unique_ptr<const NetworkLoader> MakeNetworkFileLoader() {
  return std::make_unique<NetworkFileLoader>();
}

}  // namespace velquon::loading
