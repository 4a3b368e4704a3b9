#pragma once
// One ride of a chosen route, by the network model's ids: what the engine gives its callers, so
// that they tell a route without reading its path again.

#include <cstdint>

#include "network/strong_id.h"

namespace velquon {

// A walk between two rides is a leg too: from the entry alighted at to the entry of the line
// boarded next, at another station, with no line slot. The model gives the line's key and name
// from its slot where an output prints them.
struct ChosenLeg {
  LineSlot line;
  EntryId board;   // the entry boarded
  EntryId alight;  // the entry alighted at, on the same line
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  bool walk = false;
  friend bool operator==(const ChosenLeg&, const ChosenLeg&) = default;
};

}  // namespace velquon
