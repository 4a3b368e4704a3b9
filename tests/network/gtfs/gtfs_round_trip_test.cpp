// The built-in network written as a GTFS feed and read back: every station, line, hop and name
// comes back as it was, and the fare written for every pair is the fare the engine charges.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/fare.h"
#include "engine/route_engine.h"
#include "network/built_in_network.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/money.h"
#include "network/network_file.h"
#include "network/network_model.h"
#include "network/route_path.h"
#include "tests/support/network_fixture.h"

namespace velquon::gtfs {
namespace {

// Goes through a real zip on disk, so writing, opening and importing are all exercised, not just
// the import. Two tests below compare the result with the built-in network. A failed open or
// import records a test failure and returns an empty description: gtest's ASSERT macros return
// without a value, so they cannot be used in a function that returns one.
NetworkDescription ReadBack(const FeedFiles& files) {
  // One file a test: ctest runs this file's tests side by side, each in a process of its own.
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The test name becomes part of the file name, as in
  // built-in-TheBuiltInNetworkComesBackAsItWas.zip. A second call within one test would write to
  // the same path.
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / ("built-in-" + test + ".zip");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), files)));
  auto opened = OpenFeed(path.string());
  // The variant is checked before std::get, which throws when the other alternative is held.
  if (!std::holds_alternative<std::unique_ptr<FeedSource>>(opened)) {
    ADD_FAILURE() << ErrorLine(std::get<LoadError>(opened));
    return {};
  }
  auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened));
  if (auto* error = std::get_if<LoadError>(&imported)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  // Nothing is left out; the fare written per pair is no one flat fare.
  EXPECT_TRUE(std::get<ImportedNetwork>(imported).warning.ends_with(
      ": the fare is not one flat fare, so no fare is known"));
  // Moving the variant lets the network be moved out of it rather than copied; imported is not
  // used afterwards.
  return std::get<ImportedNetwork>(std::move(imported)).network;
}

// Lets stations be matched whatever their order in the two networks. The map holds copies, and
// emplace keeps the first station where an id repeats.
std::map<std::string, StationDescription> ById(const std::vector<StationDescription>& stations) {
  std::map<std::string, StationDescription> byId;
  for (const StationDescription& s : stations) byId.emplace(s.id, s);
  return byId;
}

TEST(GtfsRoundTrip, TheBuiltInNetworkComesBackAsItWas) {
  const NetworkDescription& original = BuiltInNetwork();
  const NetworkDescription back = ReadBack(ExportFeed(original));
  EXPECT_EQ(back.name, original.name);
  EXPECT_EQ(back.language, original.language);
  // Must stop the test on a mismatch, since the loop indexes both vectors with the same i.
  // Comparing by index also makes the order of the lines part of what has to come back.
  ASSERT_EQ(back.lines.size(), original.lines.size());
  for (std::size_t i = 0; i < original.lines.size(); ++i) {
    const LineDescription& a = original.lines[i];
    const LineDescription& b = back.lines[i];
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.colour, a.colour) << a.id;
    EXPECT_EQ(b.stations, a.stations) << a.id;
    EXPECT_EQ(b.hops, a.hops) << a.id;
    EXPECT_EQ(b.firstEnd, a.firstEnd) << a.id;
    EXPECT_EQ(b.lastEnd, a.lastEnd) << a.id;
  }
  EXPECT_EQ(back.walks, original.walks);
  // Stations come back with their names and readings; their order is the order the lines reach
  // them, and their positions are fitted to the map again.
  auto originalStations = ById(original.stations);
  auto backStations = ById(back.stations);
  // Equal sizes here, together with the check below that each original id is present, mean that
  // both networks have the same set of ids.
  ASSERT_EQ(backStations.size(), originalStations.size());
  for (auto& [id, station] : originalStations) {
    // Comes before at(), which would throw on an absent id instead of naming it in a failure
    // message.
    ASSERT_TRUE(backStations.contains(id)) << id;
    const StationDescription& b = backStations.at(id);
    EXPECT_EQ(b.name, station.name) << id;
    EXPECT_EQ(b.reading, station.reading) << id;
    EXPECT_EQ(b.latinName, station.latinName) << id;
  }
  // The distance fare is written as prices per pair, which the reading takes for no one fare.
  EXPECT_EQ(back.fare.kind, FareRules::Kind::Unknown);
}

// The path as station names: the keys differ once positions are fitted to the map again.
std::string NamesOf(const NetworkModel& network, std::string_view path) {
  // Each name is followed by a space, so a path over Home and Work gives "Home Work ". The path
  // must come from the same network that is passed in, because the result of each key lookup is
  // dereferenced unchecked.
  std::string names;
  for (const std::string_view key : SplitRoutePath(path)) names += network.FindByKey(key)->name + " ";
  return names;
}

TEST(GtfsRoundTrip, EveryPairGetsTheSameAnswersUnderEveryCriterion) {
  const NetworkModel original(BuiltInNetwork());
  const NetworkDescription description = ReadBack(ExportFeed(BuiltInNetwork()));
  const NetworkModel back(description);
  const RouteEngine originalEngine(original);
  const RouteEngine backEngine(back);
  std::size_t pairs = 0;
  for (const Station& from : original.Stations()) {
    for (const Station& to : original.Stations()) {
      // Only a station paired with itself is skipped, so both directions of a pair are asked.
      if (from.id == to.id) continue;
      const QueryAnswers a = originalEngine.AnswerAllCriteria(from.key, to.key);
      // The ends are looked up by name because a key of the original need not exist in the network
      // read back. This relies on each station having a name of its own.
      const QueryAnswers b =
          backEngine.AnswerAllCriteria(back.FindByName(from.name)->key, back.FindByName(to.name)->key);
      // ASSERT ends the test at the first pair that differs. With EXPECT, one wrong hop could be
      // reported again for each pair whose route uses it.
      ASSERT_EQ(b.routeCount, a.routeCount) << from.name << " " << to.name;
      for (std::size_t c = 0; c < a.choices.size(); ++c) {
        const RouteChoice& x = a.choices[c];
        const RouteChoice& y = b.choices[c];
        ASSERT_EQ(y.shortestMetres, x.shortestMetres) << from.name << " " << to.name;
        ASSERT_EQ(y.chosenMetres, x.chosenMetres) << from.name << " " << to.name << " " << c;
        ASSERT_EQ(y.chosenMinutes, x.chosenMinutes) << from.name << " " << to.name << " " << c;
        ASSERT_EQ(y.chosenTransfers, x.chosenTransfers) << from.name << " " << to.name << " " << c;
        ASSERT_EQ(y.chosenStops, x.chosenStops) << from.name << " " << to.name << " " << c;
        ASSERT_EQ(NamesOf(back, y.chosenPath), NamesOf(original, x.chosenPath))
            << from.name << " " << to.name << " " << c;
      }
      ++pairs;
    }
  }
  // Shows that the loops covered every ordered pair: 3 stations would give 3 * 2 = 6.
  EXPECT_EQ(pairs, original.Stations().size() * (original.Stations().size() - 1));
}

TEST(GtfsRoundTrip, EveryPairIsWrittenWithTheFareTheEngineCharges) {
  const NetworkDescription& network = BuiltInNetwork();
  const FeedFiles files = ExportFeed(network);
  std::map<std::string, std::string> keyOf;
  for (const StationDescription& s : network.stations) {
    // Rebuilds the key text the engine is asked with below, so a station at x 120, y 45 becomes
    // "(120,45)". The rules name stations by id, and this map leads from one to the other.
    keyOf.emplace(s.id, "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")");
  }
  std::map<std::string, std::string> priceOf;
  {
    std::istringstream attributes(files.at("fare_attributes.txt"));
    std::string row;
    std::getline(attributes, row);
    while (std::getline(attributes, row)) {
      const auto comma = row.find(',');
      // For a row "fare-2.90,2.90,USD,0," the commas stand at 9 and 14, so the id is the first 9
      // characters and the price is the 14 - 9 - 1 = 4 characters from 10, "2.90". The split knows
      // nothing of quotes, so neither field may contain a comma.
      priceOf[row.substr(0, comma)] = row.substr(comma + 1, row.find(',', comma + 1) - comma - 1);
    }
  }
  std::istringstream rules(files.at("fare_rules.txt"));
  std::string row;
  std::getline(rules, row);
  // The parsing below takes the fields by position, so it depends on exactly this column order.
  EXPECT_EQ(row, "fare_id,origin_id,destination_id");
  std::size_t pairs = 0;
  while (std::getline(rules, row)) {
    const auto first = row.find(',');
    const auto second = row.find(',', first + 1);
    // In a row "f,A,B" the commas stand at 1 and 3, which gives "A" as the origin and the rest of
    // the row, "B", as the destination. An id that is not a station of the network makes at()
    // throw.
    const std::string& from = keyOf.at(row.substr(first + 1, second - first - 1));
    const std::string& to = keyOf.at(row.substr(second + 1));
    const RouteAnswer answer = velquon::testing::Engine().Answer(from, to, RouteCriterion::Distance);
    // The fare follows from the shortest metres in the answer, not from the metres of the chosen
    // path.
    const Fare fare = FareOf(velquon::testing::Model().Fare(), answer.choice.shortestMetres,
                             velquon::testing::IdOfKey(from), velquon::testing::IdOfKey(to));
    // Prices are compared as text, so the number of decimals counts too: "2.9" would not match
    // "2.90".
    ASSERT_EQ(priceOf.at(row.substr(0, first)), AmountText(fare.amount, 2)) << from << " " << to;
    ++pairs;
  }
  EXPECT_EQ(pairs, network.stations.size() * (network.stations.size() - 1));
}

TEST(GtfsRoundTrip, TheFeedHasItsFiles) {
  const FeedFiles files = ExportFeed(BuiltInNetwork());
  std::vector<std::string> names;
  for (const auto& [name, text] : files) names.push_back(name);
  // The comparison depends on order, with the names listed alphabetically as the feed files are
  // iterated. A file added to the export has to be added here as well.
  EXPECT_EQ(names,
            (std::vector<std::string>{"agency.txt", "calendar.txt", "fare_attributes.txt", "fare_rules.txt",
                                      "feed_info.txt", "frequencies.txt", "routes.txt", "stop_times.txt",
                                      "stops.txt", "translations.txt", "trips.txt"}));
  EXPECT_TRUE(
      files.at("routes.txt")
          .starts_with(
              "route_id,agency_id,route_short_name,route_long_name,route_type,route_color,route_text_color,"
              "route_sort_order\n1,1,1号线,,1,FBC508,000000,0\n"));
  // Only the header and the first row are fixed here. GTFS times run on from the start of the
  // service day, so a service until midnight ends at 24:00:00, not 00:00:00.
  EXPECT_TRUE(files.at("frequencies.txt")
                  .starts_with(
                      "trip_id,start_time,end_time,headway_secs,exact_times\n1:0,06:00:00,24:00:00,300,0\n"));
}

// A city's feed as its agency writes it: a time zone, a fare in dollars and cents, and where the
// stations stand.
FeedFiles CityFeed() {
  // The two routes meet at stop 631, and the single price makes the fare flat. The tests below
  // search for the text of stop 127, the time zone and the price, so changing these values means
  // changing those tests too.
  return FeedFiles{
      {"agency.txt",
       "agency_name,agency_url,agency_timezone,agency_lang\nSubway,https://s.invalid,America/New_York,en\n"},
      {"stops.txt",
       "stop_id,stop_name,stop_lat,stop_lon\n127,Times Sq-42 St,40.75529,-73.987495\n"
       "631,Grand Central-42 St,40.751776,-73.976848\n635,14 St-Union Sq,40.734673,-73.989951\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nS,S,1\n6,6,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nS,d,s1\n6,d,d1\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "s1,08:00:00,08:00:00,127,1\ns1,08:02:00,08:02:00,631,2\n"
       "d1,08:00:00,08:00:00,631,1\nd1,08:05:00,08:05:00,635,2\n"},
      {"fare_attributes.txt", "fare_id,price,currency_type,payment_method,transfers\nride,2.90,USD,1,\n"}};
}

// Reads straight from memory, with no zip and no check of the warning. The feed has the same name
// on each call, so nothing drawn from that name can differ when two results are compared.
NetworkDescription Imported(FeedFiles files) {
  const auto feed = MemoryFeed("city", std::move(files));
  auto imported = ImportFeed(*feed);
  if (auto* error = std::get_if<LoadError>(&imported)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  return std::get<ImportedNetwork>(std::move(imported)).network;
}

// Feed, network file, feed: the currency, the time zone and the coordinates come through as the
// agency wrote them, and the feed read again gives the same network.
TEST(GtfsRoundTrip, AFeedThroughTheNetworkFileKeepsCurrencyTimeZoneAndCoordinates) {
  const NetworkDescription network = Imported(CityFeed());
  EXPECT_EQ(network.timeZone, "America/New_York");
  EXPECT_EQ(network.fare.kind, FareRules::Kind::Flat);
  EXPECT_EQ(network.fare.currency, "USD");
  // The amount is held in cents: 2.90 dollars is 290, and the network file writes it as 2.90
  // again.
  EXPECT_EQ(network.fare.flatAmount, 290);
  const std::string file = WriteNetworkFile(network);
  // The newlines around a fragment tie it to whole lines, and a fragment of two lines also
  // requires them to be adjacent. The position is left open after the bracket because its numbers
  // come from fitting the stations to the map.
  for (const char* line :
       {"\ntime-zone = \"America/New_York\"\n", "\ncurrency = \"USD\"\nflat-amount = 2.90\n",
        "\nposition = [", "\nlat = 40.75529\nlon = -73.987495\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
  }
  const auto read = ParseNetworkFile(file, "city.toml");
  // The message may call std::get<LoadError> because gtest evaluates what is streamed only when
  // the assertion fails, and then the variant does hold the error.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read), network);

  // Exports what was parsed from the network file rather than the first import, so a value lost in
  // the file would show up here.
  const FeedFiles written = ExportFeed(std::get<NetworkDescription>(read));
  EXPECT_NE(written.at("agency.txt").find(",America/New_York,"), std::string::npos)
      << written.at("agency.txt");
  // The feed came in with fare id "ride" and payment method 1, and goes out with "fare-2.90" and
  // 0. What has to survive is the price and the currency, which is why the last check compares
  // networks and not feed texts.
  EXPECT_EQ(written.at("fare_attributes.txt"),
            "fare_id,price,currency_type,payment_method,transfers\nfare-2.90,2.90,USD,0,\n");
  EXPECT_NE(written.at("stops.txt").find("\n127,Times Sq-42 St,40.75529,-73.987495,1,,\n"), std::string::npos)
      << written.at("stops.txt");
  EXPECT_EQ(Imported(written), network);
}

// A feed whose stations do not all have coordinates keeps none: its feed has map positions.
TEST(GtfsRoundTrip, AFeedWithoutEveryStationsCoordinatesKeepsNone) {
  FeedFiles files = CityFeed();
  files["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon\n127,Times Sq-42 St,40.75529,-73.987495\n"
      "631,Grand Central-42 St,40.751776,-73.976848\n635,14 St-Union Sq,,\n";
  const NetworkDescription network = Imported(files);
  // Stops 127 and 631 still have coordinates in the feed, yet lose them because 635 has none: a
  // network has them for all its stations or for none.
  for (const StationDescription& s : network.stations) EXPECT_FALSE(s.coordinates) << s.id;
  EXPECT_EQ(WriteNetworkFile(network).find("\nlat = "), std::string::npos);
}

}  // namespace
}  // namespace velquon::gtfs
