// The import gathers each trip's calls as stop_times is read: the rows' order, a trip's rows
// together or apart, changes nothing of the network, and a line runs the way the first of its trips
// in trips.txt does.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/network_file.h"

namespace velquon::gtfs {
namespace {

constexpr std::string_view kHeader =
    "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n";

// Per trip, its rows; t2 runs against t1 and comes first in trips.txt, t3 is a short turn
// of it.
const std::vector<std::vector<std::string>>& TripRows() {
  static const std::vector<std::vector<std::string>> rows{
      {"t2,09:00:00,09:00:00,C,1,0\n", "t2,09:03:00,09:03:00,B,2,1.1\n", "t2,09:07:00,09:07:00,A,3,2.3\n"},
      {"t1,08:00:00,08:00:00,A,1,0\n", "t1,08:04:00,08:04:00,B,2,1.2\n", "t1,08:06:00,08:06:00,C,3,2.4\n"},
      {"t3,10:00:00,10:00:00,B,5,0\n", "t3,10:03:00,10:03:00,C,6,1.2\n"},
      {"t4,11:00:00,11:00:00,A,1,0\n", "t4,11:05:00,11:05:00,B,2,1.2\n", "t4,11:08:00,11:08:00,C,3,2.4\n"}};
  return rows;
}

std::string Imported(const std::string& stopTimes) {
  const FeedFiles files{
      {"agency.txt", "agency_name,agency_url,agency_timezone\nMetro,https://m.invalid,Etc/UTC\n"},
      {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,0,0\nB,Bravo,0,0.01\nC,Charlie,0,0.02\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nR,Red,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nR,d,t2\nR,d,t1\nR,d,t3\nR,d,t4\n"},
      {"stop_times.txt", std::string(kHeader) + stopTimes}};
  const auto imported = ImportFeed(*MemoryFeed("feed", files));
  if (const auto* error = std::get_if<LoadError>(&imported)) return ErrorLine(*error);
  return WriteNetworkFile(std::get<ImportedNetwork>(imported).network);
}

TEST(StopTimesOrder, ChangesNothingOfTheNetwork) {
  std::string inOrder;
  for (const auto& trip : TripRows()) {
    for (const std::string& row : trip) inOrder += row;
  }
  const std::string network = Imported(inOrder);
  // C to A: the way t2, first in trips.txt, runs; the hops the medians of t1, t2 and t4 (t3 folded).
  EXPECT_NE(network.find("[\"C\", 1200, 3],\n  [\"B\", 1200, 4],\n  [\"A\"]"), std::string::npos) << network;

  std::string backwards;
  for (std::size_t trip = TripRows().size(); trip-- > 0;) {
    const std::vector<std::string>& rows = TripRows()[trip];
    for (std::size_t row = rows.size(); row-- > 0;) backwards += rows[row];
  }
  EXPECT_EQ(Imported(backwards), network);

  // Rows of the trips taken in turn, so that no trip's rows lie together.
  std::string apart;
  for (std::size_t k = 0; k < 3; ++k) {
    for (const auto& trip : TripRows()) {
      if (k < trip.size()) apart += trip[k];
    }
  }
  EXPECT_EQ(Imported(apart), network);
}

}  // namespace
}  // namespace velquon::gtfs
