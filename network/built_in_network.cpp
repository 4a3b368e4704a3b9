#include "network/built_in_network.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "network/network_file.h"

namespace velquon {

const NetworkDescription& BuiltInNetwork() {
  static const NetworkDescription network = [] {
    std::variant<NetworkDescription, LoadError> loaded =
        ParseNetworkFile(BuiltInNetworkText(), kBuiltInNetworkFileName);
    if (const auto* error = std::get_if<LoadError>(&loaded)) {
      // Only a broken build gets here: the tests load the same bytes.
      std::fprintf(stderr, "%s\n", ErrorLine(*error).c_str());
      std::abort();
    }
    return std::get<NetworkDescription>(std::move(loaded));
  }();
  return network;
}

}  // namespace velquon
