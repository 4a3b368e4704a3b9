/*
 * Reads a comma-separated list of numbers in one pass, or gives nothing.
 */
#include "network/gtfs/route_types.h"

namespace velquon::gtfs {

std::optional<std::vector<std::int32_t>> ParseRouteTypes(std::string_view typed) {
  std::vector<std::int32_t> types;
  std::int32_t value = 0;
  bool digits = false;
  // The extra step past the end acts as a comma and closes the last number; empty text, "1,,2" and
  // "1," all meet a comma without digits and fail.
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const char c = i < typed.size() ? typed[i] : ',';
    if (c >= '0' && c <= '9' && value < 100000) {
      value = value * 10 + (c - '0');
      digits = true;
    } else if (c == ',' && digits) {
      types.push_back(value);
      value = 0;
      digits = false;
    } else {
      return std::nullopt;
    }
  }
  return types;
}

}  // namespace velquon::gtfs
