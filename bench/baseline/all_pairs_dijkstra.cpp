#include "bench/baseline/all_pairs_dijkstra.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "network/entry_fields.h"

namespace velquon::bench {

StationDistanceGraph BuildStationDistanceGraph(const LineLists& lines) {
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

void AllPairsShortestMetres(const StationDistanceGraph& stations, std::vector<std::int32_t>& distances) {
  const std::size_t n = stations.keys.size();
  distances.resize(n * n);
  const auto index = boost::get(boost::vertex_index, stations.graph);
  // The colour map is given, not left to the named-parameter form: that one makes a shared-array
  // colour map per run, whose reference count clang-tidy's analyzer misreads as a use after free.
  // The other arguments are the defaults the named-parameter form would pass.
  std::vector<boost::default_color_type> colours(n);
  for (std::size_t from = 0; from < n; ++from) {
    boost::dijkstra_shortest_paths(
        stations.graph, from, boost::dummy_property_map(),
        boost::make_iterator_property_map(distances.begin() + static_cast<std::ptrdiff_t>(from * n), index),
        boost::get(boost::edge_weight, stations.graph), index, std::less<std::int32_t>(),
        std::plus<std::int32_t>(), std::numeric_limits<std::int32_t>::max(), std::int32_t{0},
        boost::make_dijkstra_visitor(boost::null_visitor()),
        boost::make_iterator_property_map(colours.begin(), index));
  }
}

}  // namespace velquon::bench
