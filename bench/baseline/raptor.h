#pragma once
// The round-based baseline the route engine is measured against: RAPTOR over the lines (each line
// ridden both ways), six rounds (five changes), with fixed hop lengths instead of a timetable.
// Round k finds the least metres with k rides; each round scans only the lines through stations
// the round before improved, from the first such station on. It answers two criteria: the
// shortest distance, and the fewest transfers then the least metres.
//
// As in the network model, a change of line boards the other line at its first entry holding the
// station (a ring that passes its first station again is not ridden on through it after a change);
// the first ride may start from any entry of the start.
//
// Walking links are RAPTOR's footpaths: after the rides of a round, each station the round reached
// by riding offers its walks, and the station walked to is boarded from in the next round as if
// reached there (a walk is a change on foot). A walk between rides follows a ride, never another
// walk; none leaves the source or leads to the target. A route may also begin with a walk from
// the source and end with one to the target, which is no change: the route engine's rules. (From
// one station to every station there is no one target: the walks to each station are taken, so
// that a route may arrive there on foot and ride away and back.)

#include <cstdint>
#include <vector>

#include "engine/rounds/ride_network.h"

namespace velquon::bench {

struct RaptorAnswer {
  std::int32_t shortestMetres = 0;     // 0: unreachable within six rides
  std::int32_t fewestRidesMetres = 0;  // the least metres among routes with the fewest rides
  std::int8_t fewestRides = 0;
};

class Raptor {
 public:
  explicit Raptor(const RideNetworkInput& network);

  // One query; scanning stops improving what cannot beat the best distance to the target.
  [[nodiscard]] RaptorAnswer Between(StationId source, StationId target) const;
  // From one station to every station: out[station].
  void FromStation(StationId source, std::vector<RaptorAnswer>& out) const;

  [[nodiscard]] std::size_t StationCount() const { return stationRoutes_.size(); }

 private:
  struct Visit {
    std::uint32_t route;
    std::uint32_t position;
  };
  struct Labels;
  void Run(StationId source, StationId target, Labels& labels) const;

  std::vector<std::vector<std::uint32_t>> routeStops_;  // per directed route: stations in riding order
  std::vector<std::vector<std::int32_t>> routeMetres_;  // per directed route: metres from its first stop
  std::vector<std::vector<Visit>> stationRoutes_;       // per station: the routes through it
  std::vector<std::vector<Visit>> changeRoutes_;        // the same at each line's first entry only
  struct Footpath {
    std::uint32_t to;
    std::int32_t metres;
  };
  std::vector<std::vector<Footpath>> footpaths_;  // per station: its walks, either way
};

}  // namespace velquon::bench
