#include "bench/baseline/all_pairs_dijkstra.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <span>

#include <boost/graph/dijkstra_shortest_paths.hpp>

namespace velquon::bench {

StationDistanceGraph BuildStationDistanceGraph(const NetworkModel& network) {
  StationDistanceGraph result;
  for (const Station& station : network.Stations()) result.keys.push_back(station.key);
  result.graph = DistanceGraph(result.keys.size());
  for (const LineKey line : network.ScanOrder()) {
    const std::span<const Entry> entries = network.EntriesOf(network.SlotOf(line));
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      boost::add_edge(entries[i].station.index(), entries[i + 1].station.index(), entries[i].metresToNext,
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
