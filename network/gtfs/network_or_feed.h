#pragma once
// What --network names, read whichever it is: a GTFS feed (a folder, or a file ending in .zip)
// through the import, anything else as a network file. Both programs read their --network so.

#include <string>
#include <variant>

#include "network/gtfs/feed_import.h"
#include "network/network_file.h"

namespace velquon::gtfs {

// The network, with the import's warning line (empty for a network file), or what is wrong.
[[nodiscard]] std::variant<ImportedNetwork, LoadError> ReadNetworkOrFeed(const std::string& path,
                                                                         const ImportOptions& options = {});

}  // namespace velquon::gtfs
