/*
 * Turns the routes the round engine finds into answers: a capped route count, figures, legs and a
 * path string. The constructor compiles the network for the round engine and writes out each
 * line's station keys in both directions; the const query methods only read these. A query fills a
 * FoundRoutes, then WriteChoice copies out the figures and builds the path from slices of the
 * prepared keys. Queries by key first look up the station ids and then take the same way.
 */
#include "engine/route_engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace velquon {

ShownRouteCount ShowRouteCount(std::int64_t count) {
  // Exactly 32767 is shown as it is; 32768 becomes 32767 with the flag set. The test comes before
  // the cast, so that a large count can't wrap in 16 bits.
  if (count > kShownRouteCountLimit) return {static_cast<std::int16_t>(kShownRouteCountLimit), true};
  return {static_cast<std::int16_t>(count), false};
}

RouteEngine::RouteEngine(const NetworkModel& network) : network_(&network) {
  std::optional<RideNetwork> ride = CompileRideNetwork(RideNetworkInputOf(network));
  // The load checks (network/network_checks.h) refuse every network this would refuse.
  if (!ride || !RoundRouteEngine::FitsPackedFigures(*ride))
    throw std::invalid_argument("the network breaks the rules the route engine follows");
  // The compiled network is moved away here, so the checks that read it have to come first.
  rounds_ = std::make_unique<RoundRouteEngine>(std::move(*ride));
  for (std::size_t slot = 0; slot < network.Lines().FillOrder().size(); ++slot) {
    // A line without entries gets its element too, because lineKeys_ is indexed by line slot and a
    // skipped one would shift all later lines.
    LineKeys& keys = lineKeys_.emplace_back();
    const std::span<const Entry> entries = network.EntriesOf(LineSlot(static_cast<LineSlot::Value>(slot)));
    if (!entries.empty()) keys.first = entries.front().id;
    for (const Entry& entry : entries) {
      // Taken before the key is appended, so it is the key's offset. Keys A, BC, D give forward
      // "ABCD", starts 0, 1, 3 and, with the closing end below, 4; backward becomes "DBCA".
      keys.starts.push_back(static_cast<std::uint32_t>(keys.forward.size()));
      keys.forward += network.At(entry.station).key;
    }
    // The closing end lets the last entry's key be measured as starts[i + 1] - starts[i] like any
    // other.
    keys.starts.push_back(static_cast<std::uint32_t>(keys.forward.size()));
    for (std::size_t i = entries.size(); i-- > 0;) keys.backward += network.At(entries[i].station).key;
  }
}

std::string RouteEngine::PathOf(const std::vector<ChosenLeg>& legs) const {
  std::string path;
  WritePath(legs, path);
  return path;
}

void RouteEngine::WritePath(const std::vector<ChosenLeg>& legs, std::string& path) const {
  path.clear();
  std::size_t length = 0;
  // The first pass only adds up lengths and the second appends, so the string is sized once. Both
  // passes must take the same branches for the length to match.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ChosenLeg& leg : legs) {
      if (leg.walk) {
        // The rides on either side write its two stations; a walk at either end of the journey
        // writes the start or the destination.
        const bool first = &leg == &legs.front();
        const bool last = &leg == &legs.back();
        // A journey of one walk alone writes both.
        for (const bool start : {true, false}) {
          if (!(start ? first : last)) continue;
          const std::string& key = network_->At(network_->At(start ? leg.board : leg.alight).station).key;
          if (pass == 0) {
            length += key.size();
          } else {
            path += key;
          }
        }
        continue;
      }
      const Entry& board = network_->At(leg.board);
      const auto from = static_cast<std::size_t>(board.index);
      const auto to = static_cast<std::size_t>(network_->At(leg.alight).index);
      if (pass == 0) {
        length += KeysLength(board.slot, from, to);
      } else {
        AppendKeys(board.slot, from, to, path);
      }
    }
    if (pass == 0) path.reserve(length);
  }
}

std::size_t RouteEngine::KeysLength(LineSlot slot, std::size_t from, std::size_t to) const {
  const LineKeys& keys = lineKeys_[slot.index()];
  // Both ends are included and the direction doesn't matter. With starts 0, 1, 3, 4, a ride from
  // entry 2 to entry 1 measures starts[3] - starts[1] = 3.
  return keys.starts[std::max(from, to) + 1] - keys.starts[std::min(from, to)];
}

void RouteEngine::AppendKeys(LineSlot slot, std::size_t from, std::size_t to, std::string& path) const {
  const LineKeys& keys = lineKeys_[slot.index()];
  const std::size_t begin = keys.starts[std::min(from, to)];
  const std::size_t end = keys.starts[std::max(from, to) + 1];
  // For keys A, BC, D, a ride from entry 2 to entry 1 has begin 1 and end 4, so it takes 3
  // characters of "DBCA" from offset 4 - 4 = 0: "DBC". A ride with equal ends goes forwards and
  // gives its one key.
  if (from <= to) {
    path.append(keys.forward, begin, end - begin);
  } else {
    // Key i ends at starts[i + 1] forwards, so backwards it starts at the total less that.
    path.append(keys.backward, keys.forward.size() - end, end - begin);
  }
}

RouteChoice RouteEngine::ChoiceOf(const FoundRoutes& found, std::size_t criterion,
                                  std::vector<ChosenLeg>& legs) const {
  RouteChoice choice;
  WriteChoice(found, criterion, choice, legs);
  return choice;
}

void RouteEngine::WriteChoice(const FoundRoutes& found, std::size_t criterion, RouteChoice& choice,
                              std::vector<ChosenLeg>& legs) const {
  const FoundRoute& route = found.routes[criterion];
  legs.clear();
  // The caller may hand in a choice still holding an earlier query's route, so every field is
  // reset when there is none.
  if (route.legs.empty()) {
    choice.shortestMetres = 0;
    choice.chosenMetres = 0;
    choice.chosenMinutes = 0;
    choice.chosenTransfers = 0;
    choice.chosenStops = 0;
    choice.chosenPath.clear();
    return;
  }
  // This figure belongs to the whole answer, not to the route, so each criterion with a route
  // shows the same one.
  choice.shortestMetres = found.shortestMetres;
  choice.chosenMetres = route.figures.metres;
  choice.chosenMinutes = route.figures.minutes;
  choice.chosenTransfers = route.figures.transfers;
  choice.chosenStops = route.figures.stops;
  // A ride's entries are numbered along its line from the line's first (RideNetwork), so its
  // keys are found from the two ids alone.
  const auto along = [&](const RideLeg& leg, EntryId entry) {
    // If a line's first entry has id 40, entry 43 is at index 3 of its list.
    return static_cast<std::size_t>(entry.value() - lineKeys_[leg.line.index()].first.value());
  };
  std::size_t length = 0;
  // Only rides are measured; the key of a walk at either end comes on top, and the string grows
  // for it if it must.
  for (const RideLeg& leg : route.legs) {
    if (!leg.walk) length += KeysLength(leg.line, along(leg, leg.board), along(leg, leg.alight));
  }
  std::string& path = choice.chosenPath;
  path.clear();
  path.reserve(length);
  legs.reserve(route.legs.size());
  for (const RideLeg& leg : route.legs) {
    if (leg.walk) {
      // The rides on either side write its two stations; a walk at either end of the journey
      // writes the start or the destination.
      if (&leg == &route.legs.front()) path += network_->At(network_->At(leg.board).station).key;
      // No else here: a walk that is the whole journey is both front and back and writes both
      // keys.
      if (&leg == &route.legs.back()) path += network_->At(network_->At(leg.alight).station).key;
      legs.push_back({LineSlot(), leg.board, leg.alight, leg.metres, leg.minutes, true});
      continue;
    }
    legs.push_back({leg.line, leg.board, leg.alight, leg.metres, leg.minutes, false});
    // Each ride writes both its board and alight keys, so rides A to B and B to C give A B B C,
    // the repeated key that CountTransfersAndStops counts as a change.
    AppendKeys(leg.line, along(leg, leg.board), along(leg, leg.alight), path);
  }
}

RouteAnswer RouteEngine::Answer(StationId start, StationId dest, RouteCriterion criterion) const {
  RouteAnswer answer;
  answer.start = start;
  answer.destination = dest;
  answer.criterion = criterion;
  const std::array<RouteCriterion, 1> asked{criterion};
  // One per thread, so queries running at once on different threads don't write into the same
  // routes. What the answer needs is copied out before returning, as the next call overwrites it.
  thread_local FoundRoutes found;  // its legs' room serves the next query
  rounds_->Answer(start, dest, asked, found);
  const ShownRouteCount shown = ShowRouteCount(found.routeCount);
  answer.routeCount = shown.value;
  answer.routeCountSaturated = shown.saturated;
  answer.choice = ChoiceOf(found, CriterionIndex(criterion), answer.legs);
  return answer;
}

QueryAnswers RouteEngine::AnswerAllCriteria(StationId start, StationId dest) const {
  QueryAnswers answers;
  AnswerAllCriteria(start, dest, answers);
  return answers;
}

void RouteEngine::WriteAnswers(const FoundRoutes& found, QueryAnswers& answers) const {
  const ShownRouteCount shown = ShowRouteCount(found.routeCount);
  answers.routeCount = shown.value;
  answers.routeCountSaturated = shown.saturated;
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    // The criteria often choose the same route: its path is then written once.
    const std::size_t same = found.sameAs[c];
    if (same != c) {
      // Slot `same` must already be written for this query, so sameAs[c] has to name a lower
      // index; otherwise a reused `answers` would pass on an earlier pair's route.
      answers.choices[c] = answers.choices[same];
      answers.legs[c] = answers.legs[same];
    } else {
      WriteChoice(found, c, answers.choices[c], answers.legs[c]);
    }
  }
}

void RouteEngine::AnswerAllCriteria(StationId start, StationId dest, QueryAnswers& answers) const {
  thread_local FoundRoutes found;  // its legs' room serves the next query
  rounds_->Answer(start, dest, kAllCriteria, found);
  WriteAnswers(found, answers);
}

QueryAnswers RouteEngine::Answer(const RouteQuery& query) const {
  QueryAnswers answers;
  thread_local FoundRoutes found;  // its legs' room serves the next query
  rounds_->Answer(query.start, query.destination, query.criteria, found);
  const ShownRouteCount shown = ShowRouteCount(found.routeCount);
  answers.routeCount = shown.value;
  answers.routeCountSaturated = shown.saturated;
  // Slots are written straight from their own routes, without sameAs, and a criterion listed twice
  // just writes its slot again. With no criteria asked, only the route count is filled in.
  for (const RouteCriterion criterion : query.criteria) {
    const std::size_t c = CriterionIndex(criterion);
    WriteChoice(found, c, answers.choices[c], answers.legs[c]);
  }
  return answers;
}

namespace {

StationId IdOf(const NetworkModel& network, std::string_view key) {
  const Station* station = network.FindByKey(key);
  // An unknown key becomes a default id and goes on to the round engine like any other, so callers
  // get an answer rather than an error.
  return station == nullptr ? StationId() : station->id;
}

}  // namespace

RouteAnswer RouteEngine::Answer(std::string_view startKey, std::string_view destKey,
                                RouteCriterion criterion) const {
  return Answer(IdOf(*network_, startKey), IdOf(*network_, destKey), criterion);
}

QueryAnswers RouteEngine::AnswerAllCriteria(std::string_view startKey, std::string_view destKey) const {
  return AnswerAllCriteria(IdOf(*network_, startKey), IdOf(*network_, destKey));
}

}  // namespace velquon
