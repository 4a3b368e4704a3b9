#pragma once
// The best routes toward a destination station's entries, change by change.
//
// The routes a query weighs are the sequences of rides with at most five changes of line, in a
// fixed order of discovery: start candidates in scan order; within each, destination candidates
// in scan order; within each pair, the plain ride (when both are on one line), then the routes
// with a change budget (depth) of 1 to 5. A route with budget n from an entry e tries the change
// points of e's line in list order and, at each, its changes in their order; a change onto the
// destination's line first rides it to the destination, then (budget left) goes on from there as
// from any other line; the routes after a change come in their own order. The answer under a
// criterion is the earliest of the least routes in this order (keys compared in the criterion's
// order, see criteria.h).
//
// Adding the same walk in front of a set of routes adds the same packed figures to each, which
// keeps both their order and which of equal ones came first, so the best route of a budget is
// built from the best routes of the budget below (a summary per change point and budget), never
// by listing routes. The walk from an entry to a change point of its line is the difference of two
// running totals, so the best change point for every entry of a line is one pass of running minima
// each way along it. A solve is a few passes over the change points and their changes for each
// budget, for all a station's entries at once (Solve): linear in the size of the network. Where a
// change point's changes lead to every other line at its station, the best of them is read from
// the station's best two onward routes, so a station where k lines meet costs about k, not k².
//
// Every ride of a route passes at least one stop, so a walk (ride_network.h, a change on foot)
// lies between two real rides: a route neither starts nor ends with a walk, nor takes two in a
// row (a journey that walks at either end is a route between other stations with the walks
// added: RoundRouteEngine). Nor does a walk leave the start station or lead to the destination's: a route
// that arrived there on foot would ride away and come back only to end with a ride. A ride of no stop next to
// a change at one station was never better than the same route without it (boarding or alighting on the other
// line there instead), so the rule only tells on walks: the summaries leave out, from a node or a start
// entry, the change point at that entry itself, and a step that leads onto the destination entry itself.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/rounds/packed_figures.h"
#include "engine/rounds/ride_network.h"
#include "network/network_limits.h"

namespace velquon {

inline constexpr int kMostChanges = 5;
// Networks with at most this many stations keep the least metres between every two of them (16
// MiB at 2048 stations), and with at most the second the least minutes and hops too (4 MiB each
// at 1024), which bound a query's search from its start (RouteRounds::KeepLeastFigures).
inline constexpr std::size_t kMostStationsBounded = 2048;
inline constexpr std::size_t kMostStationsBoundedByEveryFigure = 1024;
// The network's limits keep a route's figures within their fields: at most a whole line per ride
// and the longest walk per change.
static_assert(std::int64_t{kMostChanges + 1} * kMostLineMetres +
                  std::int64_t{kMostChanges} * kMostWalkMetres <
              (std::int64_t{1} << kMetresBits));
static_assert((kMostChanges + 1) * kMostLineMinutes + kMostChanges * kMostWalkMinutes < (1 << kMinutesBits));

// One ride of a route on one line.
struct RideLeg {
  LineSlot line;
  EntryId board;
  EntryId alight;
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  bool walk = false;  // on foot from board to alight, a station of another line
  friend bool operator==(const RideLeg&, const RideLeg&) = default;
};

// The transfers criterion compares transfers, then what the distance criterion compares in its
// order: among routes with one number of changes the two choose alike (see BestFromAll).
inline constexpr std::size_t kDistanceCriterion = CriterionIndex(RouteCriterion::Distance);
inline constexpr std::size_t kTransfersCriterion = CriterionIndex(RouteCriterion::Transfers);
static_assert([] {
  const std::array<RouteKey, 4>& distance = kCriteria[kDistanceCriterion].keyOrder;
  const std::array<RouteKey, 4>& transfers = kCriteria[kTransfersCriterion].keyOrder;
  std::size_t next = 1;
  for (const RouteKey key : distance) {
    if (key == RouteKey::Transfers) continue;
    if (transfers[next++] != key) return false;
  }
  return transfers[0] == RouteKey::Transfers && distance[0] == RouteKey::Metres;
}());

// The body once for each slot 0 .. K - 1, written out: a loop over the criteria at run time keeps
// its running minima in memory instead of registers.
template <std::size_t K, typename Body>
void ForEachSlot(Body&& body) {
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    (body(k), ...);
  }
  (std::make_index_sequence<K>{});
}

// Which criteria a search weighs (indexes into kCriteria, distinct), at most all four.
struct CriteriaSet {
  std::array<std::uint8_t, kCriterionCount> index{};
  std::size_t size = 0;
};

// The layout of the change points and of the entries the search keeps a summary for, built once.
class RouteRounds {
 public:
  explicit RouteRounds(const RideNetwork& network);

  [[nodiscard]] const RideNetwork& Network() const { return *network_; }
  // Keeps the least metres, minutes and hops between every two stations (the metres at most
  // kMostStationsBounded, the others at most kMostStationsBoundedByEveryFigure), which bound a
  // solve from a known start: it leaves out the change points that no route that could be chosen
  // passes (Solve). Three Dijkstra searches per station, once.
  void KeepLeastFigures();
  // Those between two stations, where the metres are kept (0 for a figure not kept): what a
  // route between them rides and walks at least of each, and no route where the metres are the
  // int32 maximum.
  struct LeastFigures {
    std::int32_t metres = 0;
    std::int32_t minutes = 0;
    std::int32_t hops = 0;
  };
  [[nodiscard]] bool LeastBetween(StationId a, StationId b, LeastFigures& least) const;
  [[nodiscard]] std::size_t LeastFiguresBytes() const {
    return (stationMetres_.capacity() + stationMinutes_.capacity() + stationHops_.capacity()) *
           sizeof(std::int32_t);
  }

  // The summaries toward the destination entries of one solve, per budget, for the criteria of
  // one search.
  struct Toward {
    std::vector<EntryId> dests;  // one for a query's candidate; a station's every entry for figures only
    StationId start;             // the query's start station, from which no walk leaves; none: any
    CriteriaSet criteria;
    std::vector<Packed> best;  // [budget 1..5][change point][criterion]: from the change point on
    std::vector<std::int32_t>
        by;  // the same: the step taken there, times 2, plus 1 when a further change follows
    std::vector<Packed> node;          // [budget 1..4][node][criterion]: from the node's entry
    std::vector<std::int32_t> nodeBy;  // the same: the change point taken
    std::vector<Packed> rideEnd;       // [destination][criterion]: its running totals and one key
    // Toward several destination entries, with steps: the same as `by` and `nodeBy`, the
    // destination entry (its place in `dests`) the route ends at. Empty toward one.
    std::vector<std::int32_t> bestDest;
    std::vector<std::int32_t> nodeDest;
    [[nodiscard]] EntryId Dest() const { return dests.front(); }
  };

  // Fills `toward` (its buffers are reused) for the destination entries of one station and the
  // criteria, with the steps taken that BestFromAll, BestFromEveryEntry and AppendLegs read. A
  // walk never leads to the destination's station, nor leaves `start` (the query's start station;
  // none: the summaries serve every start, which is sound on a network without walks only).
  //
  // Toward several entries at once, the routes compare by their figures and then by the place of
  // the destination entry they end at: adding a change or a ride in front keeps both, so each
  // summary is the least over the entries of what a solve toward each would hold, and of equal
  // ones the earliest entry's, with the steps that solve would take. That is the order of
  // discovery's (destination candidates in scan order within a start candidate, then budgets), so
  // one solve answers for the whole station. BestFromEveryEntry reads a solve toward one entry.
  void Solve(std::span<const EntryId> dests, const CriteriaSet& criteria, Toward& toward,
             StationId start = StationId()) const;
  // The figures only toward whichever of several destination entries is nearer: every bound of a
  // route is the least over the entries, and a least of sums is the sum of the least, so one
  // solve toward all a station's entries gives what a solve toward each and a least over them
  // would. Which of equal routes comes first is not kept: only LeastFromEveryEntry reads it. It
  // serves every start, so it is for networks without walks only.
  void SolveFigures(std::span<const EntryId> dests, const CriteriaSet& criteria, Toward& toward) const;

  // The best route from a start entry toward the solved destination, under each criterion of the
  // search (out[k] for slot k): its packed figures, its budget (0 for the plain ride) and the change point
  // taken first (-1 for the plain ride); kNoRoute when there is none.
  struct Start {
    Packed order = kNoRoute;
    std::int8_t budget = -1;
    std::int32_t changePoint = -1;
    std::int32_t dest = 0;  // the destination entry it ends at: its place in the solve's `dests`
  };
  //
  // With `fewestChanges`, also the route with the fewest changes and then the least figures under
  // the distance criterion (slot `distance`), packed for the transfers criterion: among routes with
  // one number of changes the two criteria compare the same figures in the same order, so the
  // transfers criterion's route is the distance criterion's at the least budget that reaches the
  // destination, and needs no solve of its own.
  void BestFromAll(EntryId start, const Toward& toward, std::span<Start> out, std::size_t distance = 0,
                   Start* fewestChanges = nullptr) const;

  // The same from every entry of the network at once, written to out[entry * criteria + k]:
  // running minima along each line instead of a look at every change point from every entry.
  void BestFromEveryEntry(const Toward& toward, std::span<Start> out) const;
  // BestFromAll's route with the fewest changes (`fewestChanges`) from every entry of the network
  // at once, written to out[entry]: per budget, running minima along each line under the
  // distance criterion (slot `distance`).
  void FewestFromEveryEntry(const Toward& toward, std::size_t distance, std::span<Start> out) const;

  // Only the figures of those routes, from every entry, for every criterion: out[entry * 4 + c] in
  // the order of kCriteria. The least route with up to five changes is the least of the plain
  // ride and the routes of budget 5 (a budget's routes include those of every smaller one), so one
  // pass serves, where the route itself would need the earliest budget that reaches it. The
  // transfers criterion, when not solved, is read from the distance criterion's summaries at the
  // least budget that reaches the destination from each line (see BestFromAll).
  void LeastFromEveryEntry(const Toward& toward, std::span<Packed> out) const;

  // The legs of that route.
  void AppendLegs(EntryId start, const Start& found, const Toward& toward, std::size_t k,
                  std::vector<RideLeg>& legs) const;
  // Whether the routes of two criteria (slots k and l of the search) that start alike, from one entry
  // with the same budget and first change point, take the same steps: then they are one route.
  // Comparing the steps taken is cheaper than writing both routes' legs.
  [[nodiscard]] bool SameSteps(const Start& found, const Toward& toward, std::size_t k, std::size_t l) const;
  // Of that route, only what a whole table needs of its walks, without writing its legs: the
  // metres walked, and whether a walk leaves `station`.
  struct Walked {
    std::int32_t metres = 0;
    bool fromStation = false;
  };
  [[nodiscard]] Walked WalksOf(const Start& found, const Toward& toward, std::size_t k,
                               StationId station) const;

  // The packed figures of a ride between two entries of one line, for criterion c of kCriteria.
  [[nodiscard]] Packed RideOrder(std::size_t c, EntryId from, EntryId to) const;

 private:
  [[nodiscard]] Packed Along(std::size_t c, EntryId e) const {
    return along_[e.index() * kCriterionCount + c];
  }
  [[nodiscard]] RideLeg Leg(EntryId from, EntryId to) const;
  void Prepare(const CriteriaSet& criteria, Toward& toward, bool steps) const;
  template <std::size_t K, bool kMany>
  void SolveFor(Toward& toward) const;
  template <std::size_t K>
  void SolveFiguresFor(Toward& toward) const;
  // Per node, from the change points' summaries of one budget, the best route onward along its line.
  // The criteria come by value: a copy the stores to `node` cannot alias stays in registers.
  // Toward several destination entries (kMany), with the entries the routes end at.
  // Only on the lines whose `reach` is at most `most`, when given; on a line `left` marks (when
  // given) every node has none.
  template <std::size_t K, bool kSteps, bool kMany>
  void NodesFromBest(std::array<std::size_t, K> c, const Packed* best, const std::int32_t* bestDest,
                     Packed* node, std::int32_t* nodeBy, std::int32_t* nodeDest, const std::int8_t* reach,
                     int most, const std::uint8_t* left) const;
  template <std::size_t K, bool kDerive>
  void LeastFromEveryEntryFor(const Toward& toward, std::span<Packed> out) const;

  const RideNetwork* network_;
  std::vector<Packed> along_;               // [entry][criterion]: running totals from the line's first entry
  std::vector<EntryId> cpEntry_;            // change points, line by line in list order
  std::vector<std::uint32_t> lineCpBegin_;  // per line, then one past the last
  std::vector<std::int32_t> cpOfEntry_;     // per entry: its change point, or -1
  std::vector<EntryId> nodeEntry_;    // entries a change leads to or leaves from, line by line in list order
  std::vector<std::int32_t> nodeCp_;  // per node: its change point, or -1
  std::vector<std::uint32_t> lineNodeBegin_;  // per line, then one past the last
  std::vector<std::int32_t> nodeOfEntry_;     // per entry: its node, or -1
  std::vector<std::int32_t> stepNode_;        // per step: the node it leads to
  // Read in the innermost loops, laid out by criterion beside each other ([item][criterion]):
  std::vector<std::uint32_t> cpStepBegin_;  // per change point, its steps; then one past the last
  std::vector<Packed> stepChange_;          // per step: what the change adds
  std::vector<Packed> stepToAlong_;         // per step: running totals of the entry it leads to
  std::vector<LineSlot> stepLine_;          // per step: the line it leads to
  std::vector<StationId> walkFrom_;         // per step: for a walk, the stations it joins; else none
  std::vector<StationId> walkTo_;
  std::vector<Packed> nodeAlong_;  // per node: running totals of its entry
  // Per station, the nodes of its lines' first entries there, in slot order.
  std::vector<std::uint32_t> stationLineBegin_;
  std::vector<std::int32_t> stationLineNode_;
  // Per change point: its station; its own line's place among the station's lines (-1: not among
  // them); and the end of
  // the steps that are changes to every other line there in slot order (its first step where its
  // changes are not that: each is then tried in turn). Its walks come after them.
  std::vector<std::int32_t> cpStation_;
  std::vector<std::int32_t> cpOwnLine_;
  std::vector<std::uint32_t> cpChangesEnd_;
  std::vector<std::int32_t> summedStations_;  // the stations of such change points
  // Per line, the changes onto it of those change points, by change point: what a ride to a
  // destination entry on the line starts from.
  struct StepOnto {
    std::int32_t changePoint;
    std::uint32_t step;
  };
  std::vector<std::vector<StepOnto>> stepsOnto_;
  std::vector<std::vector<std::int32_t>> lineNext_;  // per line, the lines its changes and walks lead to
  // [station][station]: the least metres between them over every line either way and every walk,
  // the least minutes and the fewest hops; empty where not kept (KeepLeastFigures).
  std::vector<std::int32_t> stationMetres_;
  std::vector<std::int32_t> stationMinutes_;
  std::vector<std::int32_t> stationHops_;
};

}  // namespace velquon
