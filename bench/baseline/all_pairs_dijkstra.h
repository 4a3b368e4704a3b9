#pragma once
// The baseline the route engine is measured against: the shortest metres between every two
// stations by Dijkstra over the station graph (one vertex per point key, an edge between
// consecutive entries of each list weighted by the metres to the next entry). Shared by the
// benchmark and by the test that checks it against the engine's shortest distances.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/graph/adjacency_list.hpp>

#include "network/network_model.h"

namespace velquon::bench {

using DistanceGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                            boost::property<boost::edge_weight_t, std::int32_t>>;

struct StationDistanceGraph {
  std::vector<std::string> keys;  // vertex v is the station with point key keys[v]
  DistanceGraph graph;
};

// Vertex v is the network's station v.
StationDistanceGraph BuildStationDistanceGraph(const NetworkModel& network);

// Row-major: distances[from * n + to]. The buffer is reused across calls.
void AllPairsShortestMetres(const StationDistanceGraph& stations, std::vector<std::int32_t>& distances);

}  // namespace velquon::bench
