#pragma once
// The built-in network: network/data/guangzhou-metro.toml, embedded at build time and read through
// the same loader as any network file, so the programs read no file unless asked to.

#include <string_view>

#include "network/network_description.h"

namespace velquon {

// The file's name, as errors and --write-network would name it.
inline constexpr std::string_view kBuiltInNetworkFileName = "guangzhou-metro.toml";

// The file's text as it stands in the repository.
[[nodiscard]] std::string_view BuiltInNetworkText();

// The built-in network, read and checked once (a test holds that it loads).
[[nodiscard]] const NetworkDescription& BuiltInNetwork();

}  // namespace velquon
