/*
 * Matches the code as a whole, so the result holds one or two keys, never none.
 */
#include "network/link_code.h"

namespace velquon {

std::vector<std::int32_t> ExpandLinkCode(LinkCode code) {
  switch (code) {
    case 301:
      return {1, 300};
    case 3001:
      return {1, 3000};
    case 3300:
      return {300, 3000};
    default:
      return {code};
  }
}

}  // namespace velquon
