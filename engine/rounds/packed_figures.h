#pragma once
// A route's figures packed into one signed number per criterion, the criterion's keys from the
// most significant bits down, so that comparing two numbers compares the routes in the criterion's
// key order. Stops stand in as keys minus transfers (they differ from it by the same 2 for every
// route, and unlike stops it is never below 0), so that every field of a route is the sum of the
// fields of its walks and changes: adding packed numbers adds the routes' figures field by field,
// and adding the same walk to two routes keeps their order.
//
// The fields take 61 bits, so differences of two packed numbers fit a signed 64-bit integer: the
// engine compares "figures so far minus a running total" without overflow.
//
// There is no room for another figure, and 61 is the most the fields may take: of the 64 bits one
// is the sign (those differences go below 0), one is kNoRoute, and one keeps kNoRoute less any
// running total at or above kNoRouteBelow, so that no sum started from kNoRoute passes for a route.
// Of the four fields only metres has slack: the line and walk limits (network/network_limits.h)
// keep a route under 60,550 km, below 2^26 metres, so one bit could be freed by asserting that
// instead of kMostRouteMetres; minutes (six lines of 5,000 minutes and five of the longest walk
// or change: 32,500), keys (a load refusal, network_checks.cpp) and transfers (0 to 5) use every
// bit they have. A figure summed over six rides and five walks needs at least 4 bits for a count
// of up to 11, and any measure of a route (walked metres, a fare) 17 or more. A fifth figure
// therefore means either a narrower field, which would refuse networks that load today, or a
// wider Packed (two words or __int128), which doubles the bytes of the summaries the rounds read
// and write per change point and node (RouteRounds::Toward) and makes every comparison two: with
// __int128 a query on a generated 500-station metro took a quarter to a third longer
// (docs/performance.md, "The packed figures' width"), so the key stays one word.

#include <array>
#include <cstdint>
#include <limits>

#include "engine/criteria.h"
#include "network/route_bounds.h"

namespace velquon {

using Packed = std::int64_t;

inline constexpr unsigned kMetresBits = 27;
inline constexpr unsigned kMinutesBits = 15;
inline constexpr unsigned kTransfersBits = 3;
inline constexpr unsigned kKeysBits = 16;  // keys minus transfers
inline constexpr unsigned kPackedBits = kMetresBits + kMinutesBits + kTransfersBits + kKeysBits;
static_assert(kPackedBits <= 61);
// Every route of a network that loads fits its fields (network/route_bounds.h).
static_assert(kMostRouteMetres < (std::int64_t{1} << kMetresBits));
static_assert(kMostRouteMinutes < (std::int64_t{1} << kMinutesBits));
static_assert(kMostRouteEntries < (std::int64_t{1} << kKeysBits));
static_assert(kMostRidesPerRoute - 1 < (std::int64_t{1} << kTransfersBits));

// Greater than any route: what a summary holds before its first route.
inline constexpr Packed kNoRoute = Packed{1} << 62;
// Anything at or above this is no route (a sum that started from kNoRoute).
inline constexpr Packed kNoRouteBelow = Packed{1} << kPackedBits;

struct Figures {
  std::int64_t metres = 0;
  std::int64_t minutes = 0;
  std::int64_t transfers = 0;
  std::int64_t keysLessTransfers = 0;
};

[[nodiscard]] constexpr unsigned BitsOf(RouteKey key) {
  switch (key) {
    case RouteKey::Metres:
      return kMetresBits;
    case RouteKey::Minutes:
      return kMinutesBits;
    case RouteKey::Transfers:
      return kTransfersBits;
    case RouteKey::Stops:
      return kKeysBits;
  }
  return 0;
}

// Per criterion (in the order of kCriteria) and key, where the key's field starts.
inline constexpr std::array<std::array<unsigned, 4>, kCriterionCount> kFieldShift = [] {
  std::array<std::array<unsigned, 4>, kCriterionCount> shifts{};
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    unsigned shift = kPackedBits;
    for (const RouteKey key : kCriteria[c].keyOrder) {
      shift -= BitsOf(key);
      shifts[c][static_cast<std::size_t>(key)] = shift;
    }
  }
  return shifts;
}();

[[nodiscard]] constexpr Packed Pack(std::size_t criterion, const Figures& f) {
  const std::array<unsigned, 4>& at = kFieldShift[criterion];
  return (f.metres << at[static_cast<std::size_t>(RouteKey::Metres)]) |
         (f.minutes << at[static_cast<std::size_t>(RouteKey::Minutes)]) |
         (f.transfers << at[static_cast<std::size_t>(RouteKey::Transfers)]) |
         (f.keysLessTransfers << at[static_cast<std::size_t>(RouteKey::Stops)]);
}

[[nodiscard]] constexpr Figures Unpack(std::size_t criterion, Packed packed) {
  const std::array<unsigned, 4>& at = kFieldShift[criterion];
  const auto field = [&](RouteKey key) {
    return (packed >> at[static_cast<std::size_t>(key)]) & ((Packed{1} << BitsOf(key)) - 1);
  };
  return {field(RouteKey::Metres), field(RouteKey::Minutes), field(RouteKey::Transfers),
          field(RouteKey::Stops)};
}

}  // namespace velquon
