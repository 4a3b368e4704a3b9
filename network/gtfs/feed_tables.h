#pragma once
// The parts of a feed's tables the import uses, read and checked: every id resolved to an index,
// every time and number parsed. Reading stops at the first fault, which names its file and line.
// stop_times and shapes, a feed's largest tables by far, are not kept row by row: each trip's calls
// are gathered into its line as the trip's rows end, and only the shapes lines are drawn along are
// kept.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/line_patterns.h"
#include "network/network_description.h"
#include "network/network_file.h"

namespace velquon::gtfs {

struct FeedStop {
  std::string id;
  std::string name;
  std::optional<LatLon> position;
  std::int32_t station = -1;  // the stop that is its station: its top parent, or itself
};

struct FeedRoute {
  std::string id;
  std::string shortName;
  std::string longName;
  std::optional<Rgb> colour;
  std::int32_t type = 0;
  bool kept = false;  // of a mode the import reads
};

struct FeedTrip {
  std::int32_t route = -1;
  std::int32_t shape = -1;  // its shape in FeedTables::shapes, or -1
};

struct FeedTransfer {
  std::int32_t from = 0;  // stops
  std::int32_t to = 0;
  std::int32_t type = 0;
  std::int32_t minSeconds = -1;  // -1 when none
};

// A stop_name translation.
struct FeedTranslation {
  std::string language;
  std::string text;
  std::int32_t stop = -1;  // by record_id, or -1
  std::string stopName;    // by field_value, when no record_id
};

// A price of fare_attributes.txt, or an amount of fare_products.txt (Fares v2).
struct FeedFare {
  std::string id;
  std::string currency;          // an ISO 4217 code
  std::int32_t minorDigits = 0;  // the currency's
  std::int64_t minorUnits = 0;   // the price in them, 0 to kMostFareMinorUnits
};

struct FeedTables {
  std::string agencyName;
  std::string timeZone;  // the first agency's agency_timezone, as the feed writes it
  std::string language;  // feed_info's feed_lang, else the first agency's agency_lang; may be empty
  std::vector<FeedStop> stops;
  std::vector<FeedRoute> routes;
  std::vector<FeedTrip> trips;
  // Each shape a trip names, its points in order: only for the shapes a line is drawn along, empty
  // for the others and for those shapes.txt does not have.
  std::vector<std::vector<LatLon>> shapes;
  std::vector<LinePattern> lines;  // the lines the trips of the kept modes make
  std::vector<bool> tripCalls;     // per trip: stop_times has a row of it
  std::vector<bool> stopCalled;    // per stop: some trip of any mode calls at it
  // Per stop: how many calls the kept routes' trips make there, route by route, as (route, calls);
  // which platform of a complex a route stops at is the one its trips call at most.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> routeCallsAt;
  std::vector<FeedTransfer> transfers;
  std::vector<FeedTranslation> translations;
  std::vector<FeedFare> fares;
  bool faresByZone = false;            // fare_rules ties some fare to zones, so no one fare fits every trip
  std::vector<FeedFare> fareProducts;  // each row of fare_products.txt
  bool productsByArea = false;         // fare_leg_rules ties some product to areas: no one fits every trip
};

// Reads the tables; routeTypes are the modes whose trips' calls are kept.
[[nodiscard]] std::variant<FeedTables, LoadError> ReadFeedTables(const FeedSource& feed,
                                                                 const std::vector<std::int32_t>& routeTypes);

}  // namespace velquon::gtfs
