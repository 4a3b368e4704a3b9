#pragma once

#include <cstdint>
#include <vector>

#include "network/line_lists.h"

namespace velquon {

// The line keys a link code names: 301, 3001 and 3300 stand for two lines each (by table, not by
// arithmetic); any other code is taken as one line key as it stands.
[[nodiscard]] std::vector<std::int32_t> ExpandLinkCode(LinkCode code);

}  // namespace velquon
