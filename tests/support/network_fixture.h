#pragma once
// The built-in network, its model and an engine over it, shared by the engine tests (all read-only).

#include <string>
#include <string_view>
#include <vector>

#include "engine/route_engine.h"
#include "network/built_in_network.h"
#include "network/network_model.h"

namespace velquon::testing {

inline const NetworkModel& Model() {
  static const NetworkModel model(BuiltInNetwork());
  return model;
}

inline const LineLists& Network() {
  return Model().Lines();
}

inline const RouteEngine& Engine() {
  static const RouteEngine engine(Model());
  return engine;
}

// The built-in network's station at the point key, or no id where none stands there.
inline StationId IdOfKey(std::string_view key) {
  const Station* station = Model().FindByKey(key);
  return station == nullptr ? StationId() : station->id;
}

// Every station's point key, in station order.
inline std::vector<std::string> StationKeys() {
  std::vector<std::string> keys;
  for (const Station& station : Model().Stations()) keys.push_back(station.key);
  return keys;
}

}  // namespace velquon::testing
