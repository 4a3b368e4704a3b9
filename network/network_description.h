#pragma once
// A metro network as its file holds it: plain values, no parser types and no toolkit. The network
// file reader fills one, the writer writes one, the checks say whether one makes a network, and the
// network model is built from a checked one. Ids here are the file's own words; the numbers the
// programs work with (station ids, line slots, point keys) are derived from this when the model is
// built.
//
// Orders are part of the data: the lines' order is the order the search fills its lists in and
// breaks ties by; the scan order below is the order of every walk over all lines (station
// numbering, hover, route candidates). Nothing here is sorted by the programs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velquon {

// A colour as red, green and blue, 0-255 each.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Degrees of latitude (-90 to 90, north positive) and longitude (-180 to 180, east positive).
struct GeoCoordinates {
  double latitude = 0;
  double longitude = 0;
  friend bool operator==(const GeoCoordinates&, const GeoCoordinates&) = default;
};

// One of several platforms of a station that riders take as one (a complex: one name, one marker
// on the map, a change between its platforms is a change within the station). The station's own id
// names its first platform, where every line that no platform lists stops.
struct PlatformDescription {
  std::string id;                  // unique among the ids of stations and platforms
  std::vector<std::string> lines;  // the ids of the lines that stop at it, each at the station
  friend bool operator==(const PlatformDescription&, const PlatformDescription&) = default;
};

// The time to change between two platforms of one station, either way, as the feed gives it.
struct PlatformChangeDescription {
  std::string from;  // the station's id or one of its platforms' ids
  std::string to;
  std::int32_t minutes = 0;  // more than 0
  friend bool operator==(const PlatformChangeDescription&, const PlatformChangeDescription&) = default;
};

struct StationDescription {
  std::string id;    // stable and unique within the network, what lines and rules name: "xilang"
  std::string name;  // as printed on the map and the signs: "西朗"
  // How the name is read: pinyin syllables without tones, lower case a-z, one per character of
  // the name, separated by single spaces ("xi lang"); empty when unknown. Search by reading and by
  // initials ("xl") comes from this.
  std::string reading;
  std::string latinName;  // the name in Latin letters as signs print it ("Xilang"); empty when none
  // The position on the map, in map pixels at scale 1, inside the map's size. Two stations may not
  // share one: the position is the station's point key "(x,y)".
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Where the station stands on the earth, where the source gives it (a feed's stop_lat and
  // stop_lon): what other planners place it by. The map positions are this program's own.
  std::optional<GeoCoordinates> coordinates;
  // A complex's further platforms and the changes between them; none for a station of one.
  std::vector<PlatformDescription> platforms;
  std::vector<PlatformChangeDescription> changes;
  friend bool operator==(const StationDescription&, const StationDescription&) = default;
};

// The ride from one station of a line to the next.
struct HopDescription {
  std::int32_t metres = 0;   // more than 0
  std::int32_t minutes = 0;  // more than 0
  friend bool operator==(const HopDescription&, const HopDescription&) = default;
};

struct LineDescription {
  std::string id;    // unique within the network: "1", "3-airport"
  std::string name;  // as riders know it, on the legend and in answers: "1号线"; lines may share one
  Rgb colour;        // the line on the map
  Rgb markerColour;  // its shade on the interchange markers
  std::vector<std::string> stations;  // station ids in riding order, at least two
  std::vector<HopDescription> hops;   // one fewer than stations: hops[i] joins stations i and i+1
  // Where a line is one service of a route shared under one name, the termini as riders read them
  // ("机场南", "体育西路"); empty means the names of the first and last station.
  std::string firstEnd;
  std::string lastEnd;
  friend bool operator==(const LineDescription&, const LineDescription&) = default;
};

// A walk between two different stations, outside any line, in either direction.
struct WalkDescription {
  std::string from;  // station ids
  std::string to;
  std::int32_t metres = 0;   // more than 0
  std::int32_t minutes = 0;  // more than 0
  friend bool operator==(const WalkDescription&, const WalkDescription&) = default;
};

// What a change of line costs a rider, as the route choice weighs it (docs/route-choice.md): the
// minutes it adds to a route's time, and for the distance and stops criteria what it is worth in
// their own figures, so that no route changes line to save less than that. A walk between two
// rides is a change too: it adds its own minutes, and is worth the same metres and stops. All 0,
// as in a network that states none, a change costs nothing and every answer is as it was.
struct ChangeMinutesAt {
  std::string station;  // station id
  std::int32_t minutes = 0;
  friend bool operator==(const ChangeMinutesAt&, const ChangeMinutesAt&) = default;
};
struct ChangeCosts {
  std::int32_t minutes = 0;  // at every station that `at` does not name
  std::int32_t metres = 0;
  std::int32_t stops = 0;
  std::vector<ChangeMinutesAt> at;  // stations whose changes take other minutes
  friend bool operator==(const ChangeCosts&, const ChangeCosts&) = default;
};

// Every amount of a fare is in minor units of the fare's currency (fen, cents): 290 is 2.90
// dollars. None is less than 0 or more than kMostFareMinorUnits (network/money.h).

// A trip shorter than belowMetres pays the amount; the first band that fits wins. Bands rise
// strictly in metres and never fall in amount.
struct FareBand {
  std::int32_t belowMetres = 0;
  std::int64_t amount = 0;
  friend bool operator==(const FareBand&, const FareBand&) = default;
};

// Trips from or to any of the stations pay more, and the answer says why with the note.
struct FareSurcharge {
  std::vector<std::string> stations;  // station ids
  std::int64_t amount = 0;
  std::string note;  // appended to the fare in the answer: "（含进出机场加收的 5 元）"
  friend bool operator==(const FareSurcharge&, const FareSurcharge&) = default;
};

// Trips between the two stations, in either direction, pay less: never more less than the
// lowest fare, so that no fare falls below 0.
struct FareDiscount {
  std::string from;  // station ids
  std::string to;
  std::int64_t amount = 0;
  friend bool operator==(const FareDiscount&, const FareDiscount&) = default;
};

// The fare is charged on the shortest distance between the two stations, whatever route is shown.
struct FareRules {
  enum class Kind : std::uint8_t {
    Unknown,   // no fare is known: answers give none
    Flat,      // every trip pays flatAmount
    Distance,  // bands, then beyondBandsAmount and one unit more for each whole stepMetres past the last band
  };
  Kind kind = Kind::Unknown;
  // The ISO 4217 code of the currency and the digits of its minor unit, as ICU has them (the
  // checks hold the digits to the code's).
  std::string currency = "CNY";
  std::int32_t minorDigits = 2;
  std::int64_t flatAmount = 0;
  std::vector<FareBand> bands;
  std::int64_t beyondBandsAmount = 0;
  std::int32_t stepMetres = 0;  // more than 0 for a distance fare
  // The first surcharge whose stations hold either end applies; a surcharge wins over a discount,
  // and of the discounts the first that names the pair applies.
  std::vector<FareSurcharge> surcharges;
  std::vector<FareDiscount> discounts;
  friend bool operator==(const FareRules&, const FareRules&) = default;
};

// A ring shown where a drawn route changes line, in the colours of two lines.
struct MarkerDescription {
  std::string station;  // station id
  // The changes it stands for: between `line` and any of `otherLines`, either way; both empty for
  // every change at the station. Where a station has two markers the first in the file wins, so
  // the narrower one comes first.
  std::string line;                     // a line id, or empty
  std::vector<std::string> otherLines;  // line ids
  std::string firstColour;              // a line id: upper left and lower right quarters
  std::string secondColour;             // a line id: upper right and lower left quarters
  // White diagonal strokes per quarter: upper left, upper right, lower right, lower left.
  std::array<bool, 4> white{};
  friend bool operator==(const MarkerDescription&, const MarkerDescription&) = default;
};

struct MapDescription {
  std::int32_t width = 0;  // map pixels at scale 1: the window's client area
  std::int32_t height = 0;
  std::string legendTitle;  // the legend's heading: "图例"; its rows are the lines' names in order
  std::vector<MarkerDescription> markers;
  friend bool operator==(const MapDescription&, const MapDescription&) = default;
};

// A timetable written by hand in the network file (docs/network-format.md, "The timetable"):
// services by weekday and date range, and each line's departures by headway in time bands or as
// explicit trips, riding the line's own minutes. Times are seconds of the service day and may pass
// 24:00 (a trip of Monday at 24:30 runs at 00:30 on Tuesday); days are counted from 1970-01-01.
struct TimetableServiceDescription {
  std::string id;
  std::uint8_t weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  // The range the weekdays run in, both days included; none (0 and -1) for a service of added
  // days only.
  std::int32_t firstDay = 0;
  std::int32_t lastDay = -1;
  std::vector<std::int32_t> added;    // further days it runs, as written
  std::vector<std::int32_t> removed;  // days it does not run, whatever the rest says
  friend bool operator==(const TimetableServiceDescription&, const TimetableServiceDescription&) = default;
};

// Departures every `everyMinutes` from `from` up to (not including) `to`.
struct TimetableBandDescription {
  std::string service;  // a service id
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t everyMinutes = 0;
  friend bool operator==(const TimetableBandDescription&, const TimetableBandDescription&) = default;
};

// Trips leaving at the times given.
struct TimetableTripsDescription {
  std::string service;  // a service id
  std::vector<std::int32_t> departures;
  friend bool operator==(const TimetableTripsDescription&, const TimetableTripsDescription&) = default;
};

// Which way a line's departures ride: from its first stop in the order of its stops, from its last
// stop back, or each departure both ways (from either end at that time).
enum class TimetableDirection : std::uint8_t { Forward, Backward, Both };

// One line's departures: each trip reaches the next stop the hop's minutes after it left the stop
// before, and waits `dwellSeconds` at every stop between its ends.
struct LineTimetableDescription {
  std::string line;  // a line id
  TimetableDirection direction = TimetableDirection::Forward;
  std::int32_t dwellSeconds = 0;
  std::vector<TimetableBandDescription> bands;
  std::vector<TimetableTripsDescription> trips;
  friend bool operator==(const LineTimetableDescription&, const LineTimetableDescription&) = default;
};

struct WrittenTimetableDescription {
  std::vector<TimetableServiceDescription> services;
  std::vector<LineTimetableDescription> lines;
  friend bool operator==(const WrittenTimetableDescription&, const WrittenTimetableDescription&) = default;
};

struct NetworkDescription {
  std::string name;      // the network's name: "广州地铁"
  std::string language;  // of the names, as a BCP 47 tag: "zh-CN"
  // The IANA time zone the network runs in ("America/New_York"), where its source gives one; a
  // feed written from the network takes it for agency_timezone.
  std::string timeZone;
  // The network's timetable: a file beside the network file in the converted form, or a GTFS
  // archive, named relative to the file's folder, read for the trips of these route_type values.
  // Empty: no timetable.
  std::string timetableFile;
  std::vector<std::int32_t> timetableRouteTypes;
  // Or the timetable written in the network file itself; never both.
  std::optional<WrittenTimetableDescription> writtenTimetable;
  std::vector<StationDescription> stations;
  std::vector<LineDescription> lines;  // in fill order
  std::vector<WalkDescription> walks;
  ChangeCosts changes;
  FareRules fare;
  MapDescription map;
  // Line ids in the order every scan over all lines follows; empty means the lines' order. When
  // given it names every line once.
  std::vector<std::string> scanOrder;
  friend bool operator==(const NetworkDescription&, const NetworkDescription&) = default;
};

}  // namespace velquon
