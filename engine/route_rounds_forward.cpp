// A query's best route found forward from its start station, round by round (a round is one more
// change), touching only what the start reaches and leaving what cannot beat the best route found.
//
// A route is a start entry, then per change the step taken (a step is a change point of the line
// ridden and one of its changes or walks), then a ride to a destination entry. Of equal routes the
// earliest in the order of discovery wins (docs/route-choice.md): the earlier start entry, then the
// earlier destination entry, then the earlier steps compared from the start (the steps of one line
// are numbered in its change points' list order, each change point's in the order it tries them).
// Routes with different numbers of changes never tie: the figures compared hold the transfers.
// So the best way onto a node (an entry a change leads to) with r changes is the least of
// (figures, start entry, steps) over the ways there, and a route that goes on from it keeps that
// order: each round keeps one such label per node, and a label that is no less than the node's
// label of an earlier round, or than a route to the destination already found, is dropped (a ride
// on adds more than nothing to every figure compared, so its routes could only be worse).

#include <algorithm>
#include <array>

#include "engine/route_rounds.h"

namespace velquon {

namespace {

Packed Distance(Packed a, Packed b) {
  return a < b ? b - a : a - b;
}

Packed OneKey(std::size_t c) {
  return Pack(c, {0, 0, 0, 1});
}

// A route's start entry (its place among the start's entries) and steps, in order.
using Steps = std::array<std::int32_t, kMostChanges + 1>;

// The way onto a node with r changes: its figures, the node boarded at r - 1 changes (or, at the
// first change, -1 - the start entry's place among the start's entries), the step taken and the
// route's steps so far (steps[0 .. r]), which compare ways of equal figures without walking back.
struct Label {
  Packed value = kNoRoute;
  std::int32_t from = 0;
  std::int32_t step = 0;
  Steps steps{};
};

// A route to the destination found: after `round` changes from `node` (at round 0: -1 - the start
// entry's place), to the destination entry at place `dest`.
struct Arrival {
  Packed value = kNoRoute;
  int round = 0;
  std::int32_t node = 0;
  std::int32_t dest = 0;
};

// A ride to a change point: its figures, the way boarded, the change point and its line.
struct Onward {
  Packed value = kNoRoute;
  std::int32_t from = 0;
  std::int32_t cp = -1;
  std::int32_t line = -1;
};

// A search's buffers, as large as the network's nodes and lines, stay with the thread for the next
// query: every label goes back to none when a search ends.
struct Scratch {
  std::array<std::vector<Label>, kMostChanges + 1> labels;          // [round][node]; round 0 unused
  std::vector<Packed> bestAny;                                      // per node, over the rounds so far
  std::array<std::vector<std::int32_t>, kMostChanges + 1> reached;  // per round: the nodes labelled
  std::vector<std::int32_t> lineFirst;  // per line: its first and last node labelled in the round
  std::vector<std::int32_t> lineLast;   // before the one scanned
  std::vector<std::int32_t> lines;      // the lines with a node labelled then
  std::vector<Packed> value;            // per node of a line scanned: the best ride to it
  std::vector<std::int32_t> valueFrom;
  // Per station, the best and second best ride to a change point there whose changes lead to
  // every other line at the station, on different lines: each line there is boarded from the
  // best that is not on it, so a station where k lines meet costs about k, not k².
  std::vector<Onward> top;
  std::vector<Onward> next;
  std::vector<std::int32_t> stations;  // the stations with one this round
  // Per change point, the least ride to it so far, and the change points with one.
  std::vector<Packed> bestRide;
  std::vector<std::int32_t> rodeTo;
};
thread_local Scratch scratch;

}  // namespace

std::size_t RouteRounds::KeptForwardBytes() {
  std::size_t bytes = scratch.bestAny.capacity() * sizeof(Packed) +
                      (scratch.lineFirst.capacity() + scratch.lineLast.capacity() + scratch.lines.capacity() +
                       scratch.valueFrom.capacity()) *
                          sizeof(std::int32_t) +
                      scratch.value.capacity() * sizeof(Packed);
  for (const std::vector<Label>& round : scratch.labels) bytes += round.capacity() * sizeof(Label);
  for (const std::vector<std::int32_t>& round : scratch.reached)
    bytes += round.capacity() * sizeof(std::int32_t);
  return bytes;
}

void RouteRounds::SolveForward(StationId start, StationId dest, std::size_t c, bool fewest,
                               Forward& out) const {
  const std::size_t nodeCount = nodeEntry_.size();
  const std::span<const ChangeStep> networkSteps = network_->Steps();
  const std::span<const EntryId> starts = network_->EntriesOf(start);
  const std::span<const EntryId> dests = network_->EntriesOf(dest);
  const bool walks = network_->HasWalks();
  const Packed oneKey = OneKey(c);

  std::array<std::vector<Label>, kMostChanges + 1>& labels = scratch.labels;
  std::vector<Packed>& bestAny = scratch.bestAny;
  std::array<std::vector<std::int32_t>, kMostChanges + 1>& reached = scratch.reached;
  std::vector<std::int32_t>& lineFirst = scratch.lineFirst;
  std::vector<std::int32_t>& lineLast = scratch.lineLast;
  std::vector<std::int32_t>& lines = scratch.lines;
  std::vector<Packed>& value = scratch.value;
  std::vector<std::int32_t>& valueFrom = scratch.valueFrom;
  std::vector<Onward>& top = scratch.top;
  std::vector<Onward>& next = scratch.next;
  std::vector<std::int32_t>& stations = scratch.stations;
  std::vector<Packed>& bestRide = scratch.bestRide;
  std::vector<std::int32_t>& rodeTo = scratch.rodeTo;
  if (bestRide.size() != cpEntry_.size()) bestRide.assign(cpEntry_.size(), kNoRoute);
  const std::size_t stationCount = network_->StationCount();
  if (top.size() != stationCount) {
    top.assign(stationCount, Onward{});
    next.assign(stationCount, Onward{});
  }
  const std::size_t lineCount = network_->LineCount();
  if (bestAny.size() != nodeCount) {
    for (std::vector<Label>& round : labels) round.assign(nodeCount, Label{});
    bestAny.assign(nodeCount, kNoRoute);
  }
  if (lineFirst.size() != lineCount) {
    lineFirst.assign(lineCount, -1);
    lineLast.assign(lineCount, -1);
  }
  for (std::vector<std::int32_t>& round : reached) round.clear();

  // The steps of the way boarded as n after r changes, from the start: [start entry, step 1 .. step r].
  const auto stepsOf = [&](int r, std::int32_t n, Steps& steps) {
    if (r == 0) {
      steps[0] = -1 - n;
      return;
    }
    steps = labels[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)].steps;
  };
  // Whether the way boarded as `a` comes before the one boarded as `b`, both after r changes.
  const auto boardedBefore = [&](int r, std::int32_t a, std::int32_t b) {
    if (r == 0) return -1 - a < -1 - b;
    const Steps& x = labels[static_cast<std::size_t>(r)][static_cast<std::size_t>(a)].steps;
    const Steps& y = labels[static_cast<std::size_t>(r)][static_cast<std::size_t>(b)].steps;
    return std::lexicographical_compare(x.begin(), x.begin() + r + 1, y.begin(), y.begin() + r + 1);
  };
  // Of two routes to the destination with equal figures (so equal changes): the earlier start
  // entry, then the earlier destination entry, then the earlier steps.
  const auto arrivesBefore = [&](const Arrival& a, const Arrival& b) {
    if (a.value != b.value) return a.value < b.value;
    Steps x{};
    Steps y{};
    stepsOf(a.round, a.node, x);
    stepsOf(b.round, b.node, y);
    if (x[0] != y[0]) return x[0] < y[0];
    if (a.dest != b.dest) return a.dest < b.dest;
    return std::lexicographical_compare(x.begin() + 1, x.begin() + a.round + 1, y.begin() + 1,
                                        y.begin() + b.round + 1);
  };

  std::array<Arrival, kMostChanges + 1> arrived{};  // per round, the best route found
  Packed bound = kNoRoute;                          // the least route found so far
  const auto arrive = [&](const Arrival& a) {
    Arrival& at = arrived[static_cast<std::size_t>(a.round)];
    if (a.value >= kNoRouteBelow || !arrivesBefore(a, at)) return;
    at = a;
    bound = std::min(bound, a.value);
  };
  // The plain rides.
  for (std::size_t p = 0; p < starts.size(); ++p) {
    for (std::size_t j = 0; j < dests.size(); ++j) {
      if (network_->Entry(starts[p]).line != network_->Entry(dests[j]).line) continue;
      arrive({RideOrder(c, starts[p], dests[j]), 0, -1 - static_cast<std::int32_t>(p),
              static_cast<std::int32_t>(j)});
    }
  }

  // A way onto node t with r changes, boarded as `from` after r - 1 changes, by step `step`.
  const auto offer = [&](int r, std::size_t t, Packed way, std::int32_t from, std::int32_t step) {
    Label& label = labels[static_cast<std::size_t>(r)][t];
    if (label.value >= kNoRouteBelow) {
      if (way >= bestAny[t]) return;
      reached[static_cast<std::size_t>(r)].push_back(static_cast<std::int32_t>(t));
    } else if (way > label.value ||
               (way == label.value &&
                !(from != label.from ? boardedBefore(r - 1, from, label.from) : step < label.step))) {
      return;
    }
    label.value = way;
    label.from = from;
    label.step = step;
    if (r == 1) {
      label.steps[0] = -1 - from;
    } else {
      const Steps& before = labels[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(from)].steps;
      std::copy(before.begin(), before.begin() + r, label.steps.begin());
    }
    label.steps[static_cast<std::size_t>(r)] = step;
    bestAny[t] = way;
  };
  // Whether the ride `a` to a change point comes before `b` (boarded after r - 1 changes).
  const auto rideBefore = [&](int r, const Onward& a, const Onward& b) {
    if (a.value != b.value) return a.value < b.value;
    if (a.from != b.from) return boardedBefore(r - 1, a.from, b.from);
    return a.cp < b.cp;
  };
  // The steps from change point g, reached with value v boarded as `from` after r - 1 changes:
  // each a way onto its node with r changes. The changes of a change point that leads to every
  // other line at its station are taken once the round's rides are all known (takeChanges).
  const auto takeSteps = [&](int r, std::size_t g, Packed v, std::int32_t from) {
    // A ride no less than one to the change point with fewer changes (or, at the start, from an
    // earlier start entry) leads to nothing better: its figures hold one transfer more.
    if (v >= bestRide[g]) return;
    if (bestRide[g] >= kNoRouteBelow) rodeTo.push_back(static_cast<std::int32_t>(g));
    bestRide[g] = v;
    std::uint32_t s = cpStepBegin_[g];
    if (cpChangesEnd_[g] > s) {
      const auto station = static_cast<std::size_t>(cpStation_[g]);
      const Onward ride{v, from, static_cast<std::int32_t>(g),
                        static_cast<std::int32_t>(network_->Entry(cpEntry_[g]).line.index())};
      Onward& best = top[station];
      Onward& second = next[station];
      if (best.cp < 0) stations.push_back(static_cast<std::int32_t>(station));
      if (best.cp < 0 || rideBefore(r, ride, best)) {
        if (best.cp >= 0 && best.line != ride.line) second = best;
        best = ride;
      } else if (ride.line != best.line && (second.cp < 0 || rideBefore(r, ride, second))) {
        second = ride;
      }
      s = cpChangesEnd_[g];
    }
    for (; s < cpStepBegin_[g + 1]; ++s) {
      if (walks && walkFrom_[s].valid() && (walkFrom_[s] == start || walkTo_[s] == dest)) continue;
      const Packed way = v + stepChange_[s * kCriterionCount + c];
      if (way >= bound) continue;
      offer(r, static_cast<std::size_t>(stepNode_[s]), way, from, static_cast<std::int32_t>(s));
    }
  };
  const auto takeChanges = [&](int r) {
    for (const std::int32_t at : stations) {
      const auto station = static_cast<std::size_t>(at);
      const Onward best = top[station];
      const Onward second = next[station];
      top[station] = Onward{};
      next[station] = Onward{};
      const std::uint32_t lineBegin = stationLineBegin_[station];
      for (std::uint32_t i = lineBegin; i < stationLineBegin_[station + 1]; ++i) {
        const auto t = static_cast<std::size_t>(stationLineNode_[i]);
        const auto line = static_cast<std::int32_t>(network_->Entry(nodeEntry_[t]).line.index());
        const Onward& pick = best.line != line ? best : second;
        if (pick.cp < 0) continue;
        const auto g = static_cast<std::size_t>(pick.cp);
        // The step's place among the change point's: its station's lines but its own.
        const std::int32_t own = cpOwnLine_[g];
        const auto place = static_cast<std::int32_t>(i - lineBegin);
        const std::int32_t step =
            static_cast<std::int32_t>(cpStepBegin_[g]) + place - (own >= 0 && place > own ? 1 : 0);
        const Packed way = pick.value + stepChange_[static_cast<std::size_t>(step) * kCriterionCount + c];
        if (way >= bound) continue;
        offer(r, t, way, pick.from, step);
      }
    }
    stations.clear();
  };

  // Round 1 boards at the start entries.
  for (std::size_t p = 0; p < starts.size(); ++p) {
    const EntryId s = starts[p];
    const std::size_t line = network_->Entry(s).line.index();
    const Packed here = Along(c, s);
    for (std::size_t g = lineCpBegin_[line]; g < lineCpBegin_[line + 1]; ++g) {
      if (cpEntry_[g] == s) continue;  // a route leaves its start by a ride
      takeSteps(1, g, Distance(here, Along(c, cpEntry_[g])), -1 - static_cast<std::int32_t>(p));
    }
  }
  takeChanges(1);

  for (int r = 1; r <= kMostChanges; ++r) {
    const std::vector<std::int32_t>& before = reached[static_cast<std::size_t>(r)];
    if (before.empty()) break;
    const std::vector<Label>& boarded = labels[static_cast<std::size_t>(r)];
    // The routes that ride on to the destination after r changes.
    for (const std::int32_t n : before) {
      const EntryId from = nodeEntry_[static_cast<std::size_t>(n)];
      const LineSlot line = network_->Entry(from).line;
      for (std::size_t j = 0; j < dests.size(); ++j) {
        // The ride after the step passes a stop.
        if (network_->Entry(dests[j]).line != line || dests[j] == from) continue;
        arrive({boarded[static_cast<std::size_t>(n)].value + Distance(Along(c, from), Along(c, dests[j])) +
                    oneKey,
                r, n, static_cast<std::int32_t>(j)});
      }
    }
    if (r == kMostChanges) break;
    // The lines to ride on, each from its first node labelled to the end and from its last back.
    lines.clear();
    for (const std::int32_t n : before) {
      const std::size_t line = network_->Entry(nodeEntry_[static_cast<std::size_t>(n)]).line.index();
      if (lineFirst[line] < 0) {
        lines.push_back(static_cast<std::int32_t>(line));
        lineFirst[line] = n;
        lineLast[line] = n;
      }
      lineFirst[line] = std::min(lineFirst[line], n);
      lineLast[line] = std::max(lineLast[line], n);
    }
    for (const std::int32_t l : lines) {
      const auto line = static_cast<std::size_t>(l);
      const auto begin = static_cast<std::size_t>(lineNodeBegin_[line]);
      const auto end = static_cast<std::size_t>(lineNodeBegin_[line + 1]);
      const auto first = static_cast<std::size_t>(lineFirst[line]);
      const auto last = static_cast<std::size_t>(lineLast[line]);
      lineFirst[line] = -1;
      lineLast[line] = -1;
      value.assign(end - begin, kNoRoute);
      valueFrom.assign(end - begin, 0);
      // Forwards: the best boarding before each node (its own is no ride).
      Packed run = kNoRoute;
      std::int32_t runFrom = 0;
      for (std::size_t i = first; i < end; ++i) {
        const Packed here = nodeAlong_[i * kCriterionCount + c];
        if (run < kNoRouteBelow && nodeCp_[i] >= 0) {
          value[i - begin] = run + here;
          valueFrom[i - begin] = runFrom;
        }
        const Packed board = boarded[i].value;
        if (board >= kNoRouteBelow || i > last) continue;
        const Packed w = board - here;
        if (run >= kNoRouteBelow || w < run ||
            (w == run && boardedBefore(r, static_cast<std::int32_t>(i), runFrom))) {
          run = w;
          runFrom = static_cast<std::int32_t>(i);
        }
      }
      // Backwards: the best boarding after each node.
      run = kNoRoute;
      for (std::size_t i = last + 1; i-- > begin;) {
        const Packed here = nodeAlong_[i * kCriterionCount + c];
        if (run < kNoRouteBelow && nodeCp_[i] >= 0) {
          const Packed after = run - here;
          Packed& v = value[i - begin];
          if (after < v || (after == v && boardedBefore(r, runFrom, valueFrom[i - begin]))) {
            v = after;
            valueFrom[i - begin] = runFrom;
          }
        }
        const Packed board = boarded[i].value;
        if (board >= kNoRouteBelow || i < first) continue;
        const Packed w = board + here;
        if (run >= kNoRouteBelow || w < run ||
            (w == run && boardedBefore(r, static_cast<std::int32_t>(i), runFrom))) {
          run = w;
          runFrom = static_cast<std::int32_t>(i);
        }
      }
      for (std::size_t i = begin; i < end; ++i) {
        const Packed v = value[i - begin];
        if (v >= bound || v >= kNoRouteBelow) continue;
        takeSteps(r + 1, static_cast<std::size_t>(nodeCp_[i]), v, valueFrom[i - begin]);
      }
    }
    takeChanges(r + 1);
  }

  const auto legsOf = [&](const Arrival& a, std::vector<RideLeg>& legs) {
    legs.clear();
    Steps steps{};
    stepsOf(a.round, a.node, steps);
    EntryId at = starts[static_cast<std::size_t>(steps[0])];
    for (int q = 1; q <= a.round; ++q) {
      const ChangeStep& step = networkSteps[static_cast<std::size_t>(steps[static_cast<std::size_t>(q)])];
      legs.push_back(Leg(at, step.from));
      if (step.walk) legs.push_back({step.line, step.from, step.to, step.metres, step.minutes, true});
      at = step.to;
    }
    legs.push_back(Leg(at, dests[static_cast<std::size_t>(a.dest)]));
  };
  out.order = kNoRoute;
  out.fewestOrder = kNoRoute;
  out.legs.clear();
  out.fewestLegs.clear();
  const Arrival* least = nullptr;
  const Arrival* fewestChanges = nullptr;
  for (const Arrival& a : arrived) {
    if (a.value >= kNoRouteBelow) continue;
    if (fewestChanges == nullptr) fewestChanges = &a;
    if (least == nullptr || a.value < least->value) least = &a;
  }
  if (least != nullptr) {
    out.order = least->value;
    legsOf(*least, out.legs);
  }
  if (fewest && fewestChanges != nullptr) {
    out.fewestOrder = Pack(kTransfersCriterion, Unpack(kDistanceCriterion, fewestChanges->value));
    legsOf(*fewestChanges, out.fewestLegs);
  }

  // The labels back to none for the next query.
  for (const std::int32_t g : rodeTo) bestRide[static_cast<std::size_t>(g)] = kNoRoute;
  rodeTo.clear();
  for (std::size_t r = 1; r <= kMostChanges; ++r) {
    for (const std::int32_t n : reached[r]) {
      labels[r][static_cast<std::size_t>(n)] = Label{};
      bestAny[static_cast<std::size_t>(n)] = kNoRoute;
    }
  }
}

}  // namespace velquon
