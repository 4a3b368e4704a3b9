#pragma once
// The baseline the route engine is measured against: the shortest metres between every two
// stations by Dijkstra over the station graph (one vertex per point key, an edge between
// consecutive entries of each list weighted by the metres to the next entry). Shared by the
// benchmark and by the test that checks it against the engine's shortest distances.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "network/entry_fields.h"
#include "network/line_lists.h"

namespace velquon::bench {

using DistanceGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                            boost::property<boost::edge_weight_t, std::int32_t>>;

struct StationDistanceGraph {
  std::vector<std::string> keys;  // vertex v is the station with point key keys[v]
  DistanceGraph graph;
};

// Vertices are numbered in scan order of each station's first entry.
inline StationDistanceGraph BuildStationDistanceGraph(const LineLists& lines) {
  StationDistanceGraph result;
  std::unordered_map<std::string, std::size_t> vertexOfKey;
  auto vertexOf = [&](std::string_view key) {
    const auto [it, added] = vertexOfKey.try_emplace(std::string(key), result.keys.size());
    if (added) result.keys.emplace_back(key);
    return it->second;
  };
  for (const LineKey line : kScanOrder) {
    for (EntryIndex i = 0; i < lines.Count(line); ++i) vertexOf(EntryPointKey(lines.EntryText(line, i)));
  }
  result.graph = DistanceGraph(result.keys.size());
  for (const LineKey line : kScanOrder) {
    for (EntryIndex i = 0; i + 1 < lines.Count(line); ++i) {
      const std::string& entry = lines.EntryText(line, i);
      const std::string& next = lines.EntryText(line, static_cast<EntryIndex>(i + 1));
      boost::add_edge(vertexOf(EntryPointKey(entry)), vertexOf(EntryPointKey(next)), EntryMetres(entry),
                      result.graph);
    }
  }
  return result;
}

// Row-major: distances[from * n + to]. The buffer is reused across calls.
inline void AllPairsShortestMetres(const StationDistanceGraph& stations,
                                   std::vector<std::int32_t>& distances) {
  const std::size_t n = stations.keys.size();
  distances.resize(n * n);
  for (std::size_t from = 0; from < n; ++from) {
    boost::dijkstra_shortest_paths(stations.graph, from,
                                   boost::distance_map(boost::make_iterator_property_map(
                                       distances.begin() + static_cast<std::ptrdiff_t>(from * n),
                                       boost::get(boost::vertex_index, stations.graph))));
  }
}

}  // namespace velquon::bench
