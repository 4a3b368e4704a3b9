#pragma once
// The loaded network, shared by the engine tests (it is read-only).

#include "network/network_tables.h"

namespace velquon::testing {

inline const LineLists& Network() {
  static const LineLists lines = LoadedNetwork();
  return lines;
}

}  // namespace velquon::testing
