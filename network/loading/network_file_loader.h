#pragma once
// The network file (network_file.h) as a loader: it takes every path no loader before it took, so
// it is registered last.

#include <memory>

#include "network/loading/network_loader.h"

namespace velquon::loading {

[[nodiscard]] std::unique_ptr<const NetworkLoader> MakeNetworkFileLoader();

}  // namespace velquon::loading
