#pragma once
// The route engine over a ride network: for a query between two stations, the number of routes
// the exhaustive search stores and, per criterion, the earliest least route in the order of
// discovery (route_rounds.h), with its legs.
//
// The engine solves the summaries of route_rounds. On a network small enough that holding them
// for every destination entry costs little (the built-in one: a few hundred entries), they are
// all solved when the engine is built, toward each entry with the best route from every entry, so
// a query only compares its candidates' stored routes; on a larger one they are solved per query,
// toward all the destination station's entries at once, which is linear in the network's size. So is a
// network with walks, whose summaries depend on the start as well (route_rounds.h); there a journey may also
// walk at either end, which is no change of line: it is answered as the least of the queries between the
// stations such walks join, the walks added to their routes. A query solved per query
// solves the distance criterion and reads the transfers criterion's route from its summaries
// (RouteRounds::BestFromAll); a whole table on a network without walks solves the figures toward
// all a destination's entries at once.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/criteria.h"
#include "engine/rounds/ride_network.h"
#include "engine/rounds/route_count.h"
#include "engine/rounds/route_rounds.h"

namespace velquon {

// Networks with at most this many entries have their summaries solved up front: about 10 µs a
// destination entry and 1.5 MiB in all at the built-in network's size (the steps of every
// destination entry's summaries, 72 bytes a pair of stations); at 300 stations it would take about
// 40 ms (see docs/performance.md).
inline constexpr std::size_t kMostEntriesSolvedUpFront = 200;

// The most minutes a journey that walks at either end may take: what the answers hold. Only a
// network at the limits of network_limits.h reaches it (six whole lines and seven long walks).
inline constexpr std::int32_t kJourneyMinutesHeld = std::numeric_limits<std::int16_t>::max();

// The figures of one chosen route; stops are the stations passed between the two ends.
struct RouteFigures {
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  std::int16_t transfers = 0;
  std::int16_t stops = 0;
  friend bool operator==(const RouteFigures&, const RouteFigures&) = default;
};

struct FoundRoute {
  RouteFigures figures;
  std::vector<RideLeg> legs;  // empty when there is no route
};

// The metres a route rides, its walks left out: riders pay for the ride, not for walking.
[[nodiscard]] std::int32_t RiddenMetres(const FoundRoute& route);

struct FoundRoutes {
  std::int64_t routeCount = 0;  // as the exhaustive search stores them, up to kRouteCountCeiling
  // What the fare is charged on: the metres ridden on the shortest route (its walks left out); 0
  // when there is no route.
  std::int32_t shortestMetres = 0;
  std::array<FoundRoute, kCriterionCount> routes;  // in the order of kCriteria; only those asked for
  // Per criterion, the first criterion in the order of kCriteria that chose the same route (itself
  // when none did, or when it has no route): the criteria often agree, and a caller that writes
  // each route out once copies the rest.
  std::array<std::uint8_t, kCriterionCount> sameAs{};
};

// The figures of every criterion for one pair, without legs: what a whole table needs.
struct PairFigures {
  std::int64_t routeCount = 0;
  std::int32_t shortestMetres = 0;  // as FoundRoutes has it
  std::array<RouteFigures, kCriterionCount> routes;
};

// Whether a small network's summaries are solved when the engine is built (kMostEntriesSolvedUpFront)
// or, as on a large one, per query: both give the same answers.
enum class SolveAhead : std::uint8_t { WhenSmall, Never };

// Whether a network solved per query keeps the least figures between every two stations, which
// leave out of a query's solve the change points no route that could be chosen passes
// (RouteRounds::KeepLeastFigures): where its lines have at least kFewestChangePointsBounded change
// points on average (a real subway's 30 or so), where leaving them out saves more than the bound
// costs (at 17 a line it saved nothing measurable and took 130 ms to build for 800 stations), or
// always (as the tests ask). Both give the same answers.
enum class StationBound : std::uint8_t { WhereDense, Always };
inline constexpr double kFewestChangePointsBounded = 20.0;

class RoundRouteEngine {
 public:
  explicit RoundRouteEngine(RideNetwork network, SolveAhead ahead = SolveAhead::WhenSmall,
                            StationBound bound = StationBound::WhereDense);
  RoundRouteEngine(const RoundRouteEngine&) = delete;
  RoundRouteEngine& operator=(const RoundRouteEngine&) = delete;
  RoundRouteEngine(RoundRouteEngine&&) = delete;
  RoundRouteEngine& operator=(RoundRouteEngine&&) = delete;
  ~RoundRouteEngine() = default;

  // Whether every route of the network fits the packed figures and the outputs' widths: a route is
  // at most six rides, none longer than a whole line.
  [[nodiscard]] static bool FitsPackedFigures(const RideNetwork& network);

  [[nodiscard]] const RideNetwork& Network() const { return network_; }
  [[nodiscard]] bool SolvedUpFront() const { return !upFront_.empty(); }
  // The bytes the engine holds beside the network.
  [[nodiscard]] std::size_t HeldBytes() const;
  // The bytes the calling thread keeps between queries solved per query: one solve's buffers,
  // whichever destination was asked, however many entries it has.
  [[nodiscard]] static std::size_t KeptQueryBytes();

  // The answer under the criteria asked for (the shortest distance is always found).
  [[nodiscard]] FoundRoutes Answer(StationId start, StationId dest,
                                   std::span<const RouteCriterion> criteria) const;
  // The same into `found`, whose legs keep their room for the next answer.
  void Answer(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
              FoundRoutes& found) const;

  // Every start's figures toward one destination, in station order (the destination itself left
  // out): one solve per destination entry serves them all.
  void AnswerEveryStart(StationId dest, const std::function<void(StationId, const PairFigures&)>& each) const;
  // The answer toward one destination under the criteria from each start of `count` stations from
  // `first` in station order (the destination itself left out), each as Answer gives it: one
  // solve toward the destination's entries, and toward those of each station a walk joins to it,
  // serves every start.
  void RoutesFromEveryStart(StationId dest, std::span<const RouteCriterion> criteria, std::size_t first,
                            std::size_t count,
                            const std::function<void(StationId, const FoundRoutes&)>& each) const;

 private:
  struct Solved {
    RouteRounds::Toward toward;
  };
  struct Least {
    RouteRounds::Toward toward;
    std::vector<Packed> fromEntry;  // [entry][criterion]
  };
  // Every start's figures toward `dest`, from leastAt(solve, entry * criteria + c) over
  // `solves` solves.
  template <typename LeastAt>
  void EveryStartFrom(StationId dest, std::size_t solves, std::span<const std::int64_t> countByLine,
                      const std::function<void(StationId, const PairFigures&)>& each, LeastAt leastAt) const;

  RideNetwork network_;
  RouteRounds rounds_;
  RouteCounts counts_;
  // A query's best route under one criterion, stored: from which start entry, toward which of the
  // destination's entries (its place among them) and how it begins.
  struct StoredBest {
    Packed order = kNoRoute;
    std::int16_t changePoint = -1;
    std::int8_t budget = -1;
    std::uint8_t dest = 0;
    EntryId from;
  };
  using StoredPair = std::array<StoredBest, kCriterionCount>;
  // A query between two stations themselves, solved for it: no walk at either end.
  void AnswerBetween(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                     FoundRoutes& found) const;
  // Of the same query, the routes read from summaries already solved toward `dest`'s entries
  // (`fewestChanges`: the transfers criterion's from the distance criterion's). Summaries solved
  // for every start on a network with walks serve only where no chosen route walks from `start`:
  // elsewhere nothing is written and it is false.
  // The start entries' best routes are BestFromAll's, or read from `fromEntry` ([entry][slot]) and
  // `fewestFromEntry` ([entry]) where given.
  bool ReadBetween(StationId start, StationId dest, const RouteRounds::Toward& toward, bool fewestChanges,
                   FoundRoutes& found, const RouteRounds::Start* fromEntry = nullptr,
                   const RouteRounds::Start* fewestFromEntry = nullptr) const;
  // Solves toward the stations a journey to one destination may ride to, each for every start:
  // the destination, then each station a walk joins to it.
  struct EndSolves {
    std::vector<StationId> stations;
    std::vector<RouteRounds::Toward> toward;  // per station
    // Per station, the best routes from every entry: [entry][slot], and the fewest changes' [entry].
    std::vector<std::vector<RouteRounds::Start>> fromEntry;
    std::vector<std::vector<RouteRounds::Start>> fewestFromEntry;
    bool fewestChanges = false;
  };
  // AnswerBetween, read from `solved` where it holds `dest` and serves `start`.
  void BetweenFrom(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                   const EndSolves* solved, FoundRoutes& found) const;
  // The journeys that walk from `start` to a nearby station or to `dest` from one, each solved
  // by AnswerBetween (or read from `solved`), where one is less than `found`'s route
  // (docs/route-choice.md).
  void AddJourneysWithWalks(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                            FoundRoutes& found, const EndSolves* solved = nullptr) const;
  // AnswerEveryStart on a network with walks.
  void EveryStartWithWalks(StationId dest,
                           const std::function<void(StationId, const PairFigures&)>& each) const;
  // A query on a network solved up front: read, not solved.
  void AnswerStored(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                    FoundRoutes& found) const;

  std::vector<Solved> upFront_;  // per destination entry, all criteria; empty on a large network
  // What a query reads, by pair of stations ([start][destination]), in the order a whole table
  // asks them: its best routes and its route count. A whole table of figures reads them too.
  std::vector<StoredPair> upFrontPairs_;
  std::vector<std::int64_t> upFrontCounts_;
};

}  // namespace velquon
