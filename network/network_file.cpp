/*
 * Turns a metro network written as TOML into a NetworkDescription and writes such a description
 * back as TOML. Reading goes in stages: the text is parsed into a tree, Reader walks the tree and
 * fills the description, then CheckNetwork and CheckWrittenTimetable judge the result; the first
 * fault at any stage ends the work and comes back as a LoadError. Faults of shape are thrown as
 * ShapeError with their own position, while the checks name an element by a dotted path, which the
 * Reader that did the reading must still be there to turn into a line and column. The writer and
 * the reader share one set of keys and defaults, so a change to one side needs its match on the
 * other.
 */
#include "network/network_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include <toml++/toml.h>

#include "network/input_file.h"
#include "network/money.h"
#include "network/network_checks.h"
#include "network/shown_text.h"
#include "network/timetable.h"
#include "network/utf8_text.h"
#include "network/written_timetable.h"

namespace velquon {

namespace {

// Both sides use this number: Read refuses a file with another value, and WriteNetworkFile puts it
// at the head of what it writes.
constexpr std::int64_t kFormat = 1;

// A fault in the file's shape, thrown from deep in the reading and caught once at its top.
struct ShapeError {
  // Where the offending node begins; ParseNetworkFile passes it on as the line and column of the
  // LoadError.
  toml::source_position where;
  std::string message;
};

// Being [[noreturn]], it lets callers use a pointer right after testing it for null, with no else
// branch, as Need and Text do. A version that could return would turn those uses into null
// dereferences.
[[noreturn]] void Fail(const toml::node& node, std::string message) {
  throw ShapeError{node.source().begin, std::move(message)};
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Every key of the table must be one the format knows: a misspelt key is an error, not ignored.
void OnlyKeys(const toml::table& table, std::string_view what, std::initializer_list<std::string_view> keys) {
  // The table is walked in the order of its sorted keys, not of the file, so with two unknown keys
  // the one reported is the first by name. The position is that of the key's value.
  for (const auto& [key, value] : table) {
    bool known = false;
    for (const std::string_view k : keys) known = known || key.str() == k;
    if (!known) Fail(value, "unknown key " + Quoted(key.str()) + " in " + std::string(what));
  }
}

// A missing key has no node of its own, so the fault points at the table that should hold it. The
// reference returned points into the parsed tree and lives as long as that tree does.
const toml::node& Need(const toml::table& table, std::string_view key, std::string_view what) {
  const toml::node* node = table.get(key);
  if (node == nullptr) Fail(table, std::string(what) + " needs " + Quoted(key));
  return *node;
}

// There is no conversion: a number or a bare date where a text belongs is a fault, not turned into
// its spelling.
std::string Text(const toml::node& node, std::string_view what) {
  const auto* value = node.as_string();
  if (value == nullptr) Fail(node, std::string(what) + " must be a text in quotes");
  // Said here, at the text's own key; the network's checks say it again for a network made elsewhere.
  if (const std::optional<std::string> reason = UnprintableReason(value->get())) {
    Fail(node, std::string(what) + " " + *reason);
  }
  return value->get();
}

// TOML integers have 64 bits and the description keeps 32, so the range is tested before the cast:
// 2147483647 passes and 2147483648 is out of range. A decimal is refused even when its value is
// whole, as in 3.0, because it parses as a floating-point node.
std::int32_t Whole(const toml::node& node, std::string_view what) {
  const auto* value = node.as_integer();
  if (value == nullptr) Fail(node, std::string(what) + " must be a whole number");
  const std::int64_t n = value->get();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    Fail(node, std::string(what) + " is out of range");
  }
  return static_cast<std::int32_t>(n);
}

// A whole number or a decimal, as a double.
double Real(const toml::node& node, std::string_view what) {
  // The integer case comes first because TOML gives 31 and 31.0 different node types, and a
  // maintainer may write either for a coordinate or an amount.
  if (const auto* whole = node.as_integer()) return static_cast<double>(whole->get());
  const auto* value = node.as_floating_point();
  if (value == nullptr) Fail(node, std::string(what) + " must be a number");
  return value->get();
}

bool Flag(const toml::node& node, std::string_view what) {
  const auto* value = node.as_boolean();
  if (value == nullptr) Fail(node, std::string(what) + " must be true or false");
  return value->get();
}

// Like Array below, it hands back a reference into the parsed tree, not a copy, so the result must
// not be kept beyond the root table that ParseNetworkFile owns.
const toml::table& Table(const toml::node& node, std::string_view what) {
  const auto* table = node.as_table();
  if (table == nullptr) Fail(node, std::string(what) + " must be a table");
  return *table;
}

const toml::array& Array(const toml::node& node, std::string_view what) {
  const auto* array = node.as_array();
  if (array == nullptr) Fail(node, std::string(what) + " must be a list in [ ]");
  return *array;
}

// An absent key and a text written as "" both come out as the empty string. The writer leaves
// empty optional texts out, so the two cannot be told apart after a round trip.
std::string OptionalText(const toml::table& table, std::string_view key, std::string_view what) {
  const toml::node* node = table.get(key);
  return node == nullptr ? std::string() : Text(*node, what);
}

// A fault in an item is reported at that item, not at the list. An empty list is accepted and
// gives an empty vector; callers that need at least one entry test for it themselves.
std::vector<std::string> Texts(const toml::node& node, std::string_view what) {
  std::vector<std::string> texts;
  for (const toml::node& item : Array(node, what)) texts.push_back(Text(item, what));
  return texts;
}

// Two texts, as a pair of stations or of termini.
std::pair<std::string, std::string> TwoTexts(const toml::node& node, std::string_view what) {
  // The size is tested before the items are fetched, since get gives null for an index past the
  // end and the dereference relies on both being there.
  const toml::array& array = Array(node, what);
  if (array.size() != 2) Fail(node, std::string(what) + " must list two");
  return {Text(*array.get(0), what), Text(*array.get(1), what)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length test guards the indexing: with seven characters, text[i + 1] runs from 1 to 6. The
// loop stops at the first character that is not a hex digit. For "#1aF00c" the digits are 1, 10,
// 15, 0, 0, 12, which give red 1 * 16 + 10 = 26, green 15 * 16 + 0 = 240 and blue 0 * 16 + 12 =
// 12.
Rgb Colour(const toml::node& node, std::string_view what) {
  const std::string text = Text(node, what);
  std::array<int, 6> digits{};
  bool ok = text.size() == 7 && text[0] == '#';
  for (std::size_t i = 0; ok && i < 6; ++i) {
    digits[i] = HexDigit(text[i + 1]);
    ok = digits[i] >= 0;
  }
  if (!ok) Fail(node, std::string(what) + " must be a colour written #rrggbb");
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
  return {byte(0), byte(2), byte(4)};
}

// Serves one file: Read fills network_ and gives it away, while places_ stays behind so that
// PlaceOf can answer for faults found later. A second Read on the same object would start from a
// moved-from description and from the old places.
class Reader {
 public:
  NetworkDescription Read(const toml::table& root) {
    OnlyKeys(root, "the network",
             {"format", "name", "language", "time-zone", "timetable", "scan-order", "map", "fare", "station",
              "line", "walk", "change"});
    const toml::node& format = Need(root, "format", "the network");
    // No field of the description is filled until the format has matched.
    if (Whole(format, "format") != kFormat) Fail(format, "this program reads format 1 only");
    network_.name = Text(Need(root, "name", "the network"), "name");
    network_.language = OptionalText(root, "language", "language");
    if (const toml::node* zone = root.get("time-zone")) {
      Place("time-zone", *zone);
      network_.timeZone = Text(*zone, "time-zone");
    }
    // The sections are read in this fixed order, so of several shape faults the one reported is
    // the first in this order, which need not be the first in the file. Names that refer to other
    // elements, such as the stations of a line, are stored as texts and not looked up here, so no
    // section depends on an earlier one.
    if (const toml::node* timetable = root.get("timetable")) ReadTimetable(Table(*timetable, "timetable"));
    ReadMap(Table(Need(root, "map", "the network"), "map"));
    if (const toml::node* fare = root.get("fare")) ReadFare(Table(*fare, "fare"));
    if (const toml::node* change = root.get("change")) ReadChange(Table(*change, "change"));
    ForEach(root, "station", [this](const toml::table& t, std::size_t i) { ReadStation(t, i); });
    ForEach(root, "line", [this](const toml::table& t, std::size_t i) { ReadLine(t, i); });
    ForEach(root, "walk", [this](const toml::table& t, std::size_t i) { ReadWalk(t, i); });
    if (const toml::node* scan = root.get("scan-order")) {
      network_.scanOrder = Texts(*scan, "scan-order");
      places_["scan-order"] = scan->source().begin;
    }
    // A member is not moved from by a plain return, so without std::move the whole description
    // would be copied.
    return std::move(network_);
  }

  // The place in the file of a checked element: its own, or its nearest enclosing one's.
  [[nodiscard]] toml::source_position PlaceOf(std::string where) const {
    while (true) {
      if (const auto it = places_.find(where); it != places_.end()) return it->second;
      const std::size_t dot = where.rfind('.');
      if (dot == std::string::npos) return {};
      where.resize(dot);
    }
  }

 private:
  // Treats a missing key as an empty list, so optional sections need no test at the call. Repeated
  // [[key]] tables and an inline list of tables both parse to an array, so either spelling works.
  // The index counts from 0 in file order, and as the callbacks append one element per call, it is
  // also the element's index in the description.
  template <typename Each>
  void ForEach(const toml::table& parent, std::string_view key, Each each) {
    const toml::node* node = parent.get(key);
    if (node == nullptr) return;
    const toml::array& array = Array(*node, key);
    for (std::size_t i = 0; i < array.size(); ++i) each(Table(*array.get(i), key), i);
  }

  // A later call for the same path replaces the earlier one, which ReadTimetable relies on. The
  // position is copied, so the map does not depend on the parsed tree. Elements without an entry
  // are still found, less exactly, through PlaceOf's fallback.
  void Place(const std::string& where, const toml::node& node) { places_[where] = node.source().begin; }

  // The timetable: the converted form, a file name in the network file's folder and the
  // route_type values whose trips are read from it; or one written here, its services and lines.
  void ReadTimetable(const toml::table& timetable) {
    Place("timetable", timetable);
    // Either key is enough to choose the written form. The services are preferred because the
    // first table found here also lends the timetable its place.
    const toml::node* written =
        timetable.get("service") != nullptr ? timetable.get("service") : timetable.get("line");
    if (written != nullptr) {
      // A timetable made of [[timetable.service]] tables has no place of its own: its first table's.
      if (const toml::array* tables = written->as_array(); tables != nullptr && !tables->empty())
        Place("timetable", *tables->get(0));
      // Tested before ReadWrittenTimetable, whose key list lacks "file" and would call it merely
      // an unknown key instead of saying that the two forms exclude each other.
      if (const toml::node* file = timetable.get("file"))
        Fail(*file,
             "the timetable is a file or written here, not both: give \"file\" or its services and lines");
      ReadWrittenTimetable(timetable);
      return;
    }
    OnlyKeys(timetable, "timetable", {"file", "route-types", "service", "line"});
    const toml::node* file = timetable.get("file");
    if (file == nullptr) {
      Fail(timetable,
           "timetable needs \"file\", or its services and lines written in [[timetable.service]] and "
           "[[timetable.line]]");
    }
    network_.timetableFile = Text(*file, "timetable's file");
    // The rule in the message comes down to refusing an empty name, the two dot names and a slash
    // anywhere: "feeds/city.bin" fails and "city.bin" passes.
    if (network_.timetableFile.empty() || network_.timetableFile == "." || network_.timetableFile == ".." ||
        network_.timetableFile.find('/') != std::string::npos) {
      Fail(*file, "timetable's file must be a file name in the network file's folder");
    }
    const toml::node& types = Need(timetable, "route-types", "timetable");
    for (const toml::node& type : Array(types, "timetable's route-types"))
      network_.timetableRouteTypes.push_back(Whole(type, "timetable's route-types"));
    // The route types choose which trips are read, so an empty list would quietly leave a
    // timetable without any.
    if (network_.timetableRouteTypes.empty()) Fail(types, "timetable's route-types names no route_type");
  }

  // A time of day, "HH:MM" or "HH:MM:SS" in quotes.
  static std::int32_t Clock(const toml::node& node, std::string_view what) {
    // The node is taken directly, not through Text, so that a wrong type and an unreadable time
    // share one message that shows the accepted form. The text found is quoted only if there is
    // one: a bare TOML time such as 08:30:00 is not a string node and is refused without the "got"
    // part.
    const auto* value = node.as_string();
    const std::optional<std::int32_t> seconds =
        value == nullptr ? std::nullopt : ParseClockTime(value->get());
    if (!seconds) {
      Fail(node, std::string(what) + " must be a time of day in quotes, \"HH:MM\" (\"25:10\" past midnight)" +
                     (value == nullptr ? std::string() : " (got " + Quoted(ShownInput(value->get())) + ")"));
    }
    return *seconds;
  }

  // A date, bare as TOML writes one (2027-01-04) or in quotes.
  static std::int32_t Date(const toml::node& node, std::string_view what) {
    // DayOfDate reports success by its result and puts the day number in this variable. When it
    // refuses a bare date, control drops to the last Fail; a quoted date that does not parse fails
    // earlier, with its text shown. A bare date with a time attached is another kind of node and
    // also ends at the last Fail.
    std::int32_t day = 0;
    if (const auto* date = node.as_date()) {
      if (DayOfDate(date->get().year, date->get().month, date->get().day, day)) return day;
    } else if (const auto* text = node.as_string()) {
      if (const std::optional<std::int32_t> parsed = ParseDateText(text->get())) return *parsed;
      Fail(node,
           std::string(what) + " must be a date, YYYY-MM-DD (got " + Quoted(ShownInput(text->get())) + ")");
    }
    Fail(node, std::string(what) + " must be a date, YYYY-MM-DD");
  }

  // The days stay in file order and repeats are kept; nothing is sorted or merged here.
  std::vector<std::int32_t> Dates(const toml::node& node, std::string_view what) {
    std::vector<std::int32_t> days;
    for (const toml::node& item : Array(node, what)) days.push_back(Date(item, what));
    return days;
  }

  void ReadWrittenTimetable(const toml::table& timetable) {
    OnlyKeys(timetable, "timetable", {"service", "line"});
    // Creating the optional's value marks the network as having a timetable written in its own
    // file, which WriteNetworkFile tests. It must happen before the lines are read, since
    // ReadLineTimetable appends through network_.writtenTimetable without testing it.
    WrittenTimetableDescription& written = network_.writtenTimetable.emplace();
    if (timetable.get("service") == nullptr)
      Fail(timetable, "the timetable needs its services: a [[timetable.service]] for each");
    ForEach(timetable, "service", [&](const toml::table& t, std::size_t i) {
      const std::string where = "timetable.service." + std::to_string(i);
      Place(where, t);
      OnlyKeys(t, "a service", {"id", "days", "from", "to", "added", "removed"});
      TimetableServiceDescription service;
      const toml::node& id = Need(t, "id", "a service");
      Place(where + ".id", id);
      service.id = Text(id, "a service's id");
      if (const toml::node* days = t.get("days")) {
        // Zero weekday bits stand for a service with no weekly pattern. An empty list would give
        // the same zero, so it is refused and leaving the key out stays the one way to say it.
        if (Array(*days, "days").empty())
          Fail(*days, "days names no day: leave it out for a service of added days only");
        for (const toml::node& day : Array(*days, "days")) {
          const std::string name = Text(day, "a day");
          const auto* known = std::find(kWeekdayNames.begin(), kWeekdayNames.end(), name);
          if (known == kWeekdayNames.end()) {
            Fail(day, "a day is one of \"mon\", \"tue\", \"wed\", \"thu\", \"fri\", \"sat\", \"sun\" (got " +
                          Quoted(name) + ")");
          }
          // A day's position in kWeekdayNames is its bit number, so the third name sets 1U << 2 =
          // 4, and the first and third together give 5. WriteWrittenTimetable decodes with the
          // same array, so reordering the names would change both directions and the meaning of
          // stored masks.
          const auto bit = static_cast<unsigned>(known - kWeekdayNames.begin());
          // A repeated day would leave the mask as it was and go unnoticed, so the bit is tested
          // before it is set.
          if ((service.weekdays & (1U << bit)) != 0) Fail(day, "day " + Quoted(name) + " is there twice");
          service.weekdays = static_cast<std::uint8_t>(service.weekdays | (1U << bit));
        }
        const toml::node& from = Need(t, "from", "a service with days");
        const toml::node& to = Need(t, "to", "a service with days");
        // The last day gets a place of its own but the first does not; a complaint naming the path
        // of "from" would be shown at the service's table.
        Place(where + ".to", to);
        service.firstDay = Date(from, "from");
        service.lastDay = Date(to, "to");
      } else if (t.get("from") != nullptr || t.get("to") != nullptr) {
        Fail(t.get("from") != nullptr ? *t.get("from") : *t.get("to"),
             "from and to bound the days a service runs on, and it names none in \"days\"");
      }
      // Independent of "days": a service may have added and removed dates beside its weekly
      // pattern or without one.
      if (const toml::node* added = t.get("added")) service.added = Dates(*added, "added");
      if (const toml::node* removed = t.get("removed")) service.removed = Dates(*removed, "removed");
      written.services.push_back(std::move(service));
    });
    ForEach(timetable, "line", [&](const toml::table& t, std::size_t i) { ReadLineTimetable(t, i); });
  }

  // The service a band or a trip list names, or else the line's timetable's.
  static std::string ServiceOf(const toml::table& t, const std::string& lineService, std::string_view what) {
    // The entry's own service wins over the line's. An empty lineService means that the line gave
    // no default, and then the entry must name one. With "weekday" on the line, a band with no
    // service gets "weekday" and a band saying "holiday" keeps "holiday".
    if (const toml::node* service = t.get("service")) return Text(*service, "service");
    if (lineService.empty())
      Fail(t, std::string(what) + " needs \"service\", or the line's timetable one for all its departures");
    return lineService;
  }

  void ReadLineTimetable(const toml::table& t, std::size_t i) {
    const std::string where = "timetable.line." + std::to_string(i);
    Place(where, t);
    OnlyKeys(t, "a line's timetable", {"line", "direction", "dwell", "service", "bands", "trips"});
    // Built up locally and moved into the timetable at the end, so a fault on the way leaves no
    // half-read entry in the list.
    LineTimetableDescription entry;
    const toml::node& line = Need(t, "line", "a line's timetable");
    Place(where + ".line", line);
    entry.line = Text(line, "line");
    // Leaving the key out and writing "forward" have the same effect: entry.direction keeps its
    // initial value. Any other unknown word is a fault, so a misspelt direction is not taken for
    // the default.
    if (const toml::node* direction = t.get("direction")) {
      const std::string text = Text(*direction, "direction");
      if (text == "backward") {
        entry.direction = TimetableDirection::Backward;
      } else if (text == "both") {
        entry.direction = TimetableDirection::Both;
      } else if (text != "forward") {
        Fail(*direction,
             "direction must be \"forward\" (from the line's first stop), \"backward\" (from its last) or "
             "\"both\"");
      }
    }
    if (const toml::node* dwell = t.get("dwell")) {
      Place(where + ".dwell", *dwell);
      entry.dwellSeconds = Whole(*dwell, "dwell");
    }
    // Read before the bands and trips because ServiceOf copies it into those that name no service.
    // The description keeps no default for the line, so when written out again every band and trip
    // list carries its own service.
    const std::string lineService = t.get("service") != nullptr ? Text(*t.get("service"), "service") : "";
    // One of the two is enough, and both together are allowed: a line may keep a headway for part
    // of the day and have single trips besides.
    if (t.get("bands") == nullptr && t.get("trips") == nullptr)
      Fail(t, "a line's timetable needs its departures: \"bands\" of a headway, or \"trips\" at given times");
    ForEach(t, "bands", [&](const toml::table& b, std::size_t k) {
      // Paths have their own spelling: the key is "bands" and the path says "band". They are
      // matched as plain texts, so a path spelt differently by a check would fall back to the
      // enclosing line's place.
      const std::string at = where + ".band." + std::to_string(k);
      Place(at, b);
      OnlyKeys(b, "a band", {"service", "from", "to", "every"});
      TimetableBandDescription band;
      band.service = ServiceOf(b, lineService, "a band");
      // All three keys are fetched before a value is converted, so a missing key is reported ahead
      // of a malformed time in the same band.
      const toml::node& from = Need(b, "from", "a band");
      const toml::node& to = Need(b, "to", "a band");
      const toml::node& every = Need(b, "every", "a band");
      Place(at + ".from", from);
      Place(at + ".to", to);
      Place(at + ".every", every);
      band.from = Clock(from, "from");
      band.to = Clock(to, "to");
      band.everyMinutes = Whole(every, "every (whole minutes)");
      entry.bands.push_back(std::move(band));
    });
    ForEach(t, "trips", [&](const toml::table& trip, std::size_t k) {
      const std::string at = where + ".trips." + std::to_string(k);
      Place(at, trip);
      OnlyKeys(trip, "a list of trips", {"service", "at"});
      TimetableTripsDescription trips;
      trips.service = ServiceOf(trip, lineService, "a list of trips");
      const toml::node& times = Need(trip, "at", "a list of trips");
      Place(at + ".at", times);
      const toml::array& list = Array(times, "at");
      for (std::size_t n = 0; n < list.size(); ++n) {
        // Each departure gets its own place, as in "timetable.line.0.trips.1.at.3" for the fourth
        // time of the second list, so that a fault in a long list can point at the one entry.
        Place(at + ".at." + std::to_string(n), *list.get(n));
        trips.departures.push_back(Clock(*list.get(n), "a trip's time"));
      }
      entry.trips.push_back(std::move(trips));
    });
    network_.writtenTimetable->lines.push_back(std::move(entry));
  }

  void ReadMap(const toml::table& map) {
    Place("map", map);
    OnlyKeys(map, "[map]", {"width", "height", "legend-title", "marker"});
    // Width and height must be present and fit 32 bits; no other limit is applied at this point.
    network_.map.width = Whole(Need(map, "width", "[map]"), "width");
    network_.map.height = Whole(Need(map, "height", "[map]"), "height");
    network_.map.legendTitle = OptionalText(map, "legend-title", "legend-title");
    ForEach(map, "marker", [this](const toml::table& t, std::size_t i) { ReadMarker(t, i); });
  }

  void ReadMarker(const toml::table& t, std::size_t i) {
    const std::string where = "map.marker." + std::to_string(i);
    Place(where, t);
    OnlyKeys(t, "a marker", {"station", "line", "other-lines", "colours", "white"});
    MarkerDescription marker;
    marker.station = Text(Need(t, "station", "a marker"), "station");
    marker.line = OptionalText(t, "line", "line");
    if (const toml::node* others = t.get("other-lines")) marker.otherLines = Texts(*others, "other-lines");
    // std::tie makes a temporary pair of references to the two fields, so the pair from TwoTexts
    // is assigned to both in one step. The same idiom serves termini, walks, changes and
    // discounts.
    std::tie(marker.firstColour, marker.secondColour) = TwoTexts(Need(t, "colours", "a marker"), "colours");
    if (const toml::node* white = t.get("white")) {
      const toml::array& flags = Array(*white, "white");
      // The count must match the four elements of marker.white, since the loop below reads and
      // writes exactly indexes 0 to 3.
      if (flags.size() != 4) Fail(*white, "white must list four quarters");
      for (std::size_t q = 0; q < 4; ++q) marker.white[q] = Flag(*flags.get(q), "white");
    }
    network_.map.markers.push_back(std::move(marker));
  }

  // An amount of the fare's currency, by its key for any currency or, in a fare in yuan, its
  // key in yuan; checked where it stands and kept in minor units.
  std::optional<std::int64_t> ReadAmount(const toml::table& t, std::string_view key, std::string_view yuanKey,
                                         const std::string& where) {
    // Relies on network_.fare already holding the currency and its minor digits, which ReadFare
    // sets before it asks for an amount.
    const toml::node* amount = t.get(key);
    const toml::node* yuan = t.get(yuanKey);
    if (amount != nullptr && yuan != nullptr) {
      Fail(*yuan, "give " + Quoted(key) + " or " + Quoted(yuanKey) + ", not both");
    }
    const FareRules& fare = network_.fare;
    if (yuan != nullptr && fare.currency != kYuan) {
      Fail(*yuan,
           Quoted(yuanKey) + " is in yuan, and this fare is in " + fare.currency + ": write " + Quoted(key));
    }
    const toml::node* node = amount != nullptr ? amount : yuan;
    // Absence is not a fault here; NeedAmount turns it into one, with the name of the thing that
    // lacks it.
    if (node == nullptr) return std::nullopt;
    Place(where, *node);
    // From here on the message uses the key that the file really has, not the general one.
    const std::string_view name = amount != nullptr ? key : yuanKey;
    // The result holds either the amount or a text saying why it was refused. With two minor
    // digits, 2.5 stands for 250 minor units.
    const auto minor = MinorUnitsOf(Real(*node, name), fare.minorDigits);
    if (const auto* reason = std::get_if<std::string>(&minor)) Fail(*node, std::string(name) + " " + *reason);
    return std::get<std::int64_t>(minor);
  }

  // Asks for the general key even in a fare in yuan, where the yuan key would do as well. The
  // fault is placed at the enclosing table, as there is no amount to point at.
  std::int64_t NeedAmount(const toml::table& t, std::string_view key, std::string_view yuanKey,
                          const std::string& where, std::string_view what) {
    const std::optional<std::int64_t> amount = ReadAmount(t, key, yuanKey, where);
    if (!amount) Fail(t, std::string(what) + " needs " + Quoted(key));
    return *amount;
  }

  void ReadFare(const toml::table& t) {
    Place("fare", t);
    OnlyKeys(t, "[fare]",
             {"kind", "currency", "flat-amount", "flat-yuan", "bands", "beyond-bands-amount",
              "beyond-bands-yuan", "step-metres", "surcharge", "discount"});
    FareRules& fare = network_.fare;
    // Must stay ahead of the amounts: ReadAmount uses the currency to decide whether yuan keys are
    // allowed and the digits to scale the number. Read later, amounts would be scaled with the
    // digits FareRules starts with. Without the key, the fare keeps that starting currency.
    if (const toml::node* currency = t.get("currency")) {
      Place("fare.currency", *currency);
      fare.currency = Text(*currency, "currency");
      const std::optional<std::int32_t> digits = MinorDigitsOf(fare.currency);
      if (!digits) Fail(*currency, "currency " + Quoted(fare.currency) + " is not an ISO 4217 currency code");
      fare.minorDigits = *digits;
    }
    const toml::node& kind = Need(t, "kind", "[fare]");
    const std::string kindText = Text(kind, "kind");
    if (kindText == "unknown") {
      fare.kind = FareRules::Kind::Unknown;
    } else if (kindText == "flat") {
      fare.kind = FareRules::Kind::Flat;
      fare.flatAmount = NeedAmount(t, "flat-amount", "flat-yuan", "fare.flat", "a flat fare");
    } else if (kindText == "distance") {
      fare.kind = FareRules::Kind::Distance;
      // Looped by hand and not with ForEach, because ForEach accepts a missing key and a distance
      // fare must have its bands.
      const toml::array& bands = Array(Need(t, "bands", "a distance fare"), "bands");
      for (std::size_t i = 0; i < bands.size(); ++i) {
        const toml::table& band = Table(*bands.get(i), "a band");
        const std::string where = "fare.band." + std::to_string(i);
        Place(where, band);
        OnlyKeys(band, "a band", {"below-metres", "amount", "yuan"});
        const std::int32_t below = Whole(Need(band, "below-metres", "a band"), "below-metres");
        // The bands are kept in file order, which carries meaning: a trip pays by the first band
        // it fits.
        fare.bands.push_back({below, NeedAmount(band, "amount", "yuan", where + ".amount", "a band")});
      }
      fare.beyondBandsAmount =
          NeedAmount(t, "beyond-bands-amount", "beyond-bands-yuan", "fare.beyond", "a distance fare");
      fare.stepMetres = Whole(Need(t, "step-metres", "a distance fare"), "step-metres");
    } else {
      Fail(kind, "kind must be \"distance\", \"flat\" or \"unknown\"");
    }
    // Surcharges and discounts are read whatever the kind, so a flat or unknown fare may have them
    // too. The amounts again depend on the currency set above.
    ForEach(t, "surcharge", [this](const toml::table& s, std::size_t i) {
      const std::string where = "fare.surcharge." + std::to_string(i);
      Place(where, s);
      OnlyKeys(s, "a surcharge", {"stations", "amount", "yuan", "note"});
      FareSurcharge surcharge;
      surcharge.stations = Texts(Need(s, "stations", "a surcharge"), "stations");
      surcharge.amount = NeedAmount(s, "amount", "yuan", where + ".amount", "a surcharge");
      surcharge.note = OptionalText(s, "note", "note");
      network_.fare.surcharges.push_back(std::move(surcharge));
    });
    ForEach(t, "discount", [this](const toml::table& d, std::size_t i) {
      const std::string where = "fare.discount." + std::to_string(i);
      Place(where, d);
      OnlyKeys(d, "a discount", {"between", "amount", "yuan"});
      FareDiscount discount;
      std::tie(discount.from, discount.to) = TwoTexts(Need(d, "between", "a discount"), "between");
      discount.amount = NeedAmount(d, "amount", "yuan", where + ".amount", "a discount");
      network_.fare.discounts.push_back(std::move(discount));
    });
  }

  void ReadStation(const toml::table& t, std::size_t i) {
    const std::string where = "station." + std::to_string(i);
    Place(where, t);
    OnlyKeys(t, "a station",
             {"id", "name", "reading", "latin-name", "position", "lat", "lon", "platforms", "changes"});
    StationDescription station;
    const toml::node& id = Need(t, "id", "a station");
    Place(where + ".id", id);
    station.id = Text(id, "id");
    station.name = Text(Need(t, "name", "a station"), "name");
    if (const toml::node* reading = t.get("reading")) {
      Place(where + ".reading", *reading);
      station.reading = Text(*reading, "reading");
    }
    station.latinName = OptionalText(t, "latin-name", "latin-name");
    const toml::node& position = Need(t, "position", "a station");
    Place(where + ".position", position);
    // The two numbers are read with Whole, so a map position such as [10.5, 20] is a fault.
    const toml::array& xy = Array(position, "position");
    if (xy.size() != 2) Fail(position, "position must be [x, y]");
    station.x = Whole(*xy.get(0), "x");
    station.y = Whole(*xy.get(1), "y");
    const toml::node* lat = t.get("lat");
    const toml::node* lon = t.get("lon");
    // True when exactly one of the two is given, and the fault then points at that one. Afterwards
    // a test of lat alone covers both.
    if ((lat == nullptr) != (lon == nullptr))
      Fail(lat != nullptr ? *lat : *lon, "a station gives lat and lon, or neither");
    // When neither is given, station.coordinates stays empty, so a station without coordinates is
    // not mistaken for one at 0, 0.
    if (lat != nullptr) {
      Place(where + ".lat", *lat);
      Place(where + ".lon", *lon);
      station.coordinates = GeoCoordinates{Real(*lat, "lat"), Real(*lon, "lon")};
    }
    ReadPlatforms(t, where, station);
    network_.stations.push_back(std::move(station));
  }

  // A complex's platforms, each with the lines that stop at it, and the changes between them.
  void ReadPlatforms(const toml::table& t, const std::string& where, StationDescription& station) {
    // Both lists are optional. Platform ids named in the changes are stored as written and not
    // matched with the platforms here.
    ForEach(t, "platforms", [&](const toml::table& p, std::size_t k) {
      Place(where + ".platform." + std::to_string(k), p);
      OnlyKeys(p, "a platform", {"id", "lines"});
      station.platforms.push_back(
          {Text(Need(p, "id", "a platform"), "id"), Texts(Need(p, "lines", "a platform"), "lines")});
    });
    ForEach(t, "changes", [&](const toml::table& c, std::size_t k) {
      Place(where + ".change." + std::to_string(k), c);
      OnlyKeys(c, "a change", {"between", "minutes"});
      PlatformChangeDescription change;
      std::tie(change.from, change.to) = TwoTexts(Need(c, "between", "a change"), "between");
      change.minutes = Whole(Need(c, "minutes", "a change"), "minutes");
      station.changes.push_back(std::move(change));
    });
  }

  void ReadLine(const toml::table& t, std::size_t i) {
    const std::string where = "line." + std::to_string(i);
    Place(where, t);
    OnlyKeys(t, "a line", {"id", "name", "colour", "marker-colour", "termini", "stops"});
    LineDescription line;
    const toml::node& id = Need(t, "id", "a line");
    Place(where + ".id", id);
    line.id = Text(id, "id");
    line.name = Text(Need(t, "name", "a line"), "name");
    line.colour = Colour(Need(t, "colour", "a line"), "colour");
    // Without a key of its own the marker takes the line's colour, so line.colour must be set
    // first. The writer drops a marker colour equal to the line's, and reading the result gives
    // the same value again.
    line.markerColour =
        t.contains("marker-colour") ? Colour(*t.get("marker-colour"), "marker-colour") : line.colour;
    if (const toml::node* termini = t.get("termini")) {
      std::tie(line.firstEnd, line.lastEnd) = TwoTexts(*termini, "termini");
    }
    const toml::array& stops = Array(Need(t, "stops", "a line"), "stops");
    for (std::size_t k = 0; k < stops.size(); ++k) {
      const toml::node& stop = *stops.get(k);
      Place(where + ".stop." + std::to_string(k), stop);
      const toml::array& fields = Array(stop, "a stop");
      // The stop's place in the list decides its shape, because metres and minutes lead to the
      // next stop and the last has none. If the last stop does carry three fields, its numbers are
      // accepted but not read.
      const bool last = k + 1 == stops.size();
      if (fields.empty() || (last && fields.size() != 1 && fields.size() != 3) ||
          (!last && fields.size() != 3)) {
        Fail(stop,
             last ? "the last stop is [station]" : "a stop is [station, metres, minutes] to the next stop");
      }
      line.stations.push_back(Text(*fields.get(0), "a stop's station"));
      // Keeps hops one shorter than stations: three stops give two hops, and hops[k] joins
      // stations[k] to stations[k + 1]. The writer relies on this to know which stop ends the
      // line.
      if (!last) line.hops.push_back({Whole(*fields.get(1), "metres"), Whole(*fields.get(2), "minutes")});
    }
    network_.lines.push_back(std::move(line));
  }

  void ReadWalk(const toml::table& t, std::size_t i) {
    Place("walk." + std::to_string(i), t);
    OnlyKeys(t, "a walk", {"between", "metres", "minutes"});
    WalkDescription walk;
    const toml::node& between = Need(t, "between", "a walk");
    // TwoTexts also proves that the node is a list of two, which the unguarded as_array() and get
    // below depend on, so it must run before them.
    std::tie(walk.from, walk.to) = TwoTexts(between, "between");
    // An unknown station is pointed at where it is named.
    const std::string where = "walk." + std::to_string(i) + ".between";
    // The list gets one place and each end another, such as "walk.0.between.1" for the second
    // station of the first walk.
    Place(where, between);
    for (std::size_t end = 0; end < 2; ++end)
      Place(where + "." + std::to_string(end), *between.as_array()->get(end));
    walk.metres = Whole(Need(t, "metres", "a walk"), "metres");
    walk.minutes = Whole(Need(t, "minutes", "a walk"), "minutes");
    network_.walks.push_back(std::move(walk));
  }

  void ReadChange(const toml::table& t) {
    Place("change", t);
    OnlyKeys(t, "[change]", {"minutes", "metres", "stops", "at"});
    ChangeCosts& costs = network_.changes;
    // Assigns just when the key is there, so a cost that is left out keeps the value ChangeCosts
    // starts with. The same key text serves for the file, the place and the message.
    const auto whole = [&](std::string_view key, std::int32_t& value) {
      if (const toml::node* node = t.get(key)) {
        Place("change." + std::string(key), *node);
        value = Whole(*node, key);
      }
    };
    whole("minutes", costs.minutes);
    whole("metres", costs.metres);
    whole("stops", costs.stops);
    ForEach(t, "at", [&](const toml::table& at, std::size_t i) {
      Place("change.at." + std::to_string(i), at);
      OnlyKeys(at, "a station's change", {"station", "minutes"});
      costs.at.push_back({Text(Need(at, "station", "a station's change"), "station"),
                          Whole(Need(at, "minutes", "a station's change"), "minutes")});
    });
  }

  NetworkDescription network_;
  // Dotted path to position, filled while reading and looked up by PlaceOf after Read has
  // returned.
  std::unordered_map<std::string, toml::source_position> places_;
};

// Lines and columns count from 1; a position left empty comes through as 0 and 0, meaning that no
// place is known.
LoadError ErrorAt(std::string_view fileName, toml::source_position where, std::string message) {
  return {std::string(fileName), static_cast<std::int32_t>(where.line),
          static_cast<std::int32_t>(where.column), std::move(message)};
}

// ---- Writing.

// A TOML basic string: quotes, backslashes and control characters escaped, the rest as it is.
std::string Str(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04x",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escape.data();
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string StrList(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? ", " : "") + Str(texts[i]);
  return out + "]";
}

// The inverse of Colour, in lower case and already in quotes. The seven characters and their
// closing zero fill the buffer exactly.
std::string Hex(Rgb rgb) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return Str(text.data());
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

// The code point at a place the parser names (line and column counted from 1, columns in code
// points); nothing past the end of the text.
std::optional<char32_t> PointAt(std::string_view text, toml::source_position where) {
  std::size_t at = 0;
  for (toml::source_index line = 1; line < where.line; ++line) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  }
  // A line end counts as a column like any other character instead of stopping the loop.
  // SyntaxMessage needs that to see that a string ran into the end of its line.
  for (toml::source_index column = 1; at < text.size(); ++column) {
    const Utf8Step step = NextCodePoint(text, at);
    if (column == where.column) return step.point;
    at += step.length;
  }
  return std::nullopt;
}

std::string Hex4(char32_t point) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%04X", static_cast<unsigned>(point));
  return digits.data();
}

// The parser's complaint about a string, said as the fault a maintainer mends: a string left open
// at the end of its line or of the file, or a control character that must be written as an escape.
// Any other complaint is the parser's own.
std::string SyntaxMessage(std::string_view text, toml::source_position where, std::string_view description) {
  // Matches the opening words of the TOML parser's own messages. If a release of the parser words
  // them otherwise, no match is found and its text is shown unchanged, so the cost is a plainer
  // message, not a wrong one.
  const bool literal = description.starts_with("Error while parsing literal string");
  if (!literal && !description.starts_with("Error while parsing string")) return std::string(description);
  const std::optional<char32_t> point = PointAt(text, where);
  // No code point at the place means that the text ended there.
  if (!point || description.ends_with("encountered end-of-file"))
    return "the file ends inside a string: its closing quote is missing";
  // Must come before the control character test, because both line ends are below 0x20 too and
  // would be reported as characters to escape. The carriage return covers files with two-character
  // line ends.
  if (*point == '\n' || *point == '\r')
    return std::string("a string is not closed: the line ends before its closing quote (") +
           (literal ? "'" : "\"") + ")";
  if (*point < 0x20 || *point == 0x7F) {
    return "a string holds the control character U+" + Hex4(*point) +
           (literal
                ? ", which a literal string ('...') cannot hold: write it in \"...\" as \\u" + Hex4(*point)
                : ": write it as \\u" + Hex4(*point));
  }
  return std::string(description);
}

// Dates go out bare, as TOML's own date type, while ClockList quotes its times, because Clock
// accepts nothing but a string.
std::string DayList(const std::vector<std::int32_t>& days) {
  std::string out = "[";
  for (std::size_t i = 0; i < days.size(); ++i) out += (i > 0 ? ", " : "") + DateText(days[i]);
  return out + "]";
}

std::string ClockList(const std::vector<std::int32_t>& times) {
  std::string out = "[";
  for (std::size_t i = 0; i < times.size(); ++i) out += (i > 0 ? ", " : "") + Str(ClockTimeText(times[i]));
  return out + "]";
}

void WriteWrittenTimetable(std::ostream& out, const WrittenTimetableDescription& timetable) {
  out << "\n# The timetable: the days each service runs, then each line's departures from its first stop\n"
         "# (or, backward, its last; or both), riding the line's minutes; times past 24:00 run into the next "
         "day.\n";
  for (const TimetableServiceDescription& s : timetable.services) {
    out << "\n[[timetable.service]]\nid = " << Str(s.id) << "\n";
    // The bounds are written together with the days or not at all, since the reader refuses "from"
    // and "to" on a service without days.
    if (s.weekdays != 0) {
      std::vector<std::string> days;
      for (std::size_t d = 0; d < kWeekdayNames.size(); ++d) {
        // Undoes the reader's bit numbering: a mask of 5 has bits 0 and 2 set and gives the first
        // and third names.
        if ((s.weekdays & (1U << d)) != 0) days.emplace_back(kWeekdayNames[d]);
      }
      out << "days = " << StrList(days) << "\nfrom = " << DateText(s.firstDay)
          << "\nto = " << DateText(s.lastDay) << "\n";
    }
    if (!s.added.empty()) out << "added = " << DayList(s.added) << "\n";
    if (!s.removed.empty()) out << "removed = " << DayList(s.removed) << "\n";
  }
  for (const LineTimetableDescription& line : timetable.lines) {
    out << "\n[[timetable.line]]\nline = " << Str(line.line) << "\n";
    // Forward is what the reader assumes when the key is missing, so it is not written; the same
    // goes for a dwell of 0 below.
    if (line.direction == TimetableDirection::Backward) out << "direction = \"backward\"\n";
    if (line.direction == TimetableDirection::Both) out << "direction = \"both\"\n";
    if (line.dwellSeconds != 0) out << "dwell = " << line.dwellSeconds << "\n";
    if (!line.bands.empty()) {
      out << "bands = [\n";
      for (const TimetableBandDescription& band : line.bands) {
        out << "  { service = " << Str(band.service) << ", from = " << Str(ClockTimeText(band.from))
            << ", to = " << Str(ClockTimeText(band.to)) << ", every = " << band.everyMinutes << " },\n";
      }
      out << "]\n";
    }
    if (!line.trips.empty()) {
      out << "trips = [\n";
      for (const TimetableTripsDescription& trips : line.trips)
        out << "  { service = " << Str(trips.service) << ", at = " << ClockList(trips.departures) << " },\n";
      out << "]\n";
    }
  }
}

}  // namespace

// Without a precision, to_chars gives the shortest digits that read back to the same double, and
// the fixed format keeps exponents out. 31.2304 comes out as it stands and 121.0 as "121", which
// Real accepts as an integer. Unlike a stream, it does not depend on the locale or round to a
// default precision.
std::string CoordinateText(double degrees) {
  std::array<char, 64> text{};
  const char* end =
      std::to_chars(text.data(), text.data() + text.size(), degrees, std::chars_format::fixed).ptr;
  return {text.data(), static_cast<std::size_t>(end - text.data())};
}

std::string ErrorLine(const LoadError& error) {
  std::string text = error.file;
  if (error.line > 0) {
    text += ":" + std::to_string(error.line);
    if (error.column > 0) text += ":" + std::to_string(error.column);
  }
  return ShownLine(text + ": " + error.message);
}

std::variant<NetworkDescription, LoadError> ParseNetworkFile(std::string_view text,
                                                             std::string_view fileName) {
  // Declared out here because the reader works through references into this tree, so it must
  // outlast the call to Read.
  toml::table root;
  try {
    root = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    return ErrorAt(fileName, error.source().begin,
                   SyntaxMessage(text, error.source().begin, error.description()));
  }
  // Also outside the try block, since PlaceOf is asked after reading has ended.
  Reader reader;
  NetworkDescription network;
  try {
    network = reader.Read(root);
  } catch (const ShapeError& error) {
    return ErrorAt(fileName, error.where, error.message);
  }
  // Runs on a complete description and before the timetable's check, so a fault in the network
  // itself is reported first. One fault is returned per call; a maintainer mends it and loads
  // again to see the next.
  if (const std::optional<CheckError> fault = CheckNetwork(network)) {
    return ErrorAt(fileName, reader.PlaceOf(fault->where), fault->message);
  }
  if (const std::optional<CheckError> fault = CheckWrittenTimetable(network)) {
    return ErrorAt(fileName, reader.PlaceOf(fault->where), fault->message);
  }
  return network;
}

std::variant<NetworkDescription, LoadError> ReadNetworkFile(const std::string& path,
                                                            std::uint64_t mostBytes) {
  auto text = ReadNetworkText(path, mostBytes);
  // A file that could not be read has no line to point at, so the position is 0, 0 and ErrorLine
  // shows the path alone.
  if (auto* problem = std::get_if<InputProblem>(&text))
    return LoadError{path, 0, 0, std::move(problem->message)};
  return ParseNetworkFile(std::get<std::string>(text), path);
}

std::string WriteNetworkFile(const NetworkDescription& network) {
  std::ostringstream out;
  // The root's own keys must all go out before the first [table] header, because in TOML a key
  // after a header belongs to that header's table. That holds for the language, time zone,
  // timetable file and scan order below.
  out << "# A metro network: its stations, lines, fare and map. The format is described in\n"
         "# docs/network-format.md.\n"
      << "format = " << kFormat << "\n"
      << "name = " << Str(network.name) << "\n";
  if (!network.language.empty()) out << "language = " << Str(network.language) << "\n";
  if (!network.timeZone.empty()) out << "time-zone = " << Str(network.timeZone) << "\n";
  if (!network.timetableFile.empty()) {
    // Written as an inline table so that it can stand among the root keys; a [timetable] header
    // here would swallow the scan order that follows.
    out << "# The timetable: its converted form beside this file.\n"
        << "timetable = { file = " << Str(network.timetableFile) << ", route-types = [";
    for (std::size_t i = 0; i < network.timetableRouteTypes.size(); ++i)
      out << (i == 0 ? "" : ", ") << network.timetableRouteTypes[i];
    out << "] }\n";
  }
  if (!network.scanOrder.empty()) {
    out << "# The order of every walk over all lines: station numbering, the hover, route candidates.\n"
        << "scan-order = " << StrList(network.scanOrder) << "\n";
  }

  const MapDescription& map = network.map;
  out << "\n[map]\nwidth = " << map.width << "\nheight = " << map.height << "\n";
  if (!map.legendTitle.empty()) out << "legend-title = " << Str(map.legendTitle) << "\n";

  const FareRules& fare = network.fare;
  // A fare in yuan is written with the keys in yuan, which every reader of a file in yuan takes;
  // any other currency is named, and its amounts take the keys for any currency.
  const bool yuan = fare.currency == kYuan;
  const auto amount = [&](std::int64_t minorUnits) { return AmountText(minorUnits, fare.minorDigits); };
  const char* flatKey = yuan ? "flat-yuan" : "flat-amount";
  const char* amountKey = yuan ? "yuan" : "amount";
  // Empty for yuan, so such a file has no currency key and reading it relies on the currency
  // FareRules starts with. Otherwise the line precedes the amounts.
  const std::string currencyLine = yuan ? "" : "currency = " + Str(fare.currency) + "\n";
  out << "\n# Charged on the shortest distance between the two stations, whatever route is shown.\n[fare]\n";
  // The kind decides which keys are written: flat has one amount, distance has bands, an amount
  // beyond them and a step, and unknown has no amount at all.
  switch (fare.kind) {
    case FareRules::Kind::Unknown:
      out << "kind = \"unknown\"\n" << currencyLine;
      break;
    case FareRules::Kind::Flat:
      out << "kind = \"flat\"\n" << currencyLine << flatKey << " = " << amount(fare.flatAmount) << "\n";
      break;
    case FareRules::Kind::Distance:
      out << "kind = \"distance\"\n"
          << currencyLine
          << (yuan
                  ? "# A trip shorter than a band's metres pays its yuan; the first band that fits wins.\n"
                  : "# A trip shorter than a band's metres pays its amount; the first band that fits wins.\n")
          << "bands = [\n";
      for (const FareBand& band : fare.bands) {
        out << "  { below-metres = " << band.belowMetres << ", " << amountKey << " = " << amount(band.amount)
            << " },\n";
      }
      out << (yuan
                  ? "]\n# Beyond the last band: this many yuan, and one more for each whole step of metres "
                    "above its end.\n"
                  : "]\n# Beyond the last band: this amount, and one unit more for each whole step of metres "
                    "above its end.\n")
          << (yuan ? "beyond-bands-yuan = " : "beyond-bands-amount = ") << amount(fare.beyondBandsAmount)
          << "\nstep-metres = " << fare.stepMetres << "\n";
      break;
  }
  // The header is repeated for each entry, which is how TOML builds a list of tables; ForEach
  // gives them back in the same order.
  for (const FareSurcharge& s : fare.surcharges) {
    out << "\n# Trips from or to these stations pay more; it wins over a discount.\n[[fare.surcharge]]\n"
        << "stations = " << StrList(s.stations) << "\n"
        << amountKey << " = " << amount(s.amount) << "\n";
    if (!s.note.empty()) out << "note = " << Str(s.note) << "\n";
  }
  for (const FareDiscount& d : fare.discounts) {
    out << "\n# Trips between these two stations, either way, pay less.\n[[fare.discount]]\n"
        << "between = " << StrList({d.from, d.to}) << "\n"
        << amountKey << " = " << amount(d.amount) << "\n";
  }

  for (const StationDescription& s : network.stations) {
    out << "\n[[station]]\nid = " << Str(s.id) << "\nname = " << Str(s.name) << "\n";
    if (!s.reading.empty()) out << "reading = " << Str(s.reading) << "\n";
    if (!s.latinName.empty()) out << "latin-name = " << Str(s.latinName) << "\n";
    out << "position = [" << s.x << ", " << s.y << "]\n";
    if (s.coordinates) {
      out << "lat = " << CoordinateText(s.coordinates->latitude)
          << "\nlon = " << CoordinateText(s.coordinates->longitude) << "\n";
    }
    if (!s.platforms.empty()) {
      out << "# The station's id names its first platform; these are its others, with their lines.\n"
             "platforms = [\n";
      for (const PlatformDescription& p : s.platforms)
        out << "  { id = " << Str(p.id) << ", lines = " << StrList(p.lines) << " },\n";
      out << "]\n";
    }
    if (!s.changes.empty()) {
      out << "changes = [\n";
      for (const PlatformChangeDescription& c : s.changes) {
        out << "  { between = " << StrList({c.from, c.to}) << ", minutes = " << c.minutes << " },\n";
      }
      out << "]\n";
    }
  }

  for (const LineDescription& line : network.lines) {
    out << "\n[[line]]\nid = " << Str(line.id) << "\nname = " << Str(line.name)
        << "\ncolour = " << Hex(line.colour) << "\n";
    if (line.markerColour != line.colour) out << "marker-colour = " << Hex(line.markerColour) << "\n";
    // One named end is enough to write both, because the reader takes exactly two texts; the other
    // goes out as "".
    if (!line.firstEnd.empty() || !line.lastEnd.empty()) {
      out << "termini = " << StrList({line.firstEnd, line.lastEnd}) << "\n";
    }
    out << "# Each stop: the station, then the metres and minutes to the next stop.\nstops = [\n";
    for (std::size_t k = 0; k < line.stations.size(); ++k) {
      out << "  [" << Str(line.stations[k]);
      // The last stop has no hop, so it is written as [station] alone, the shape ReadLine expects
      // at the end of a line.
      if (k < line.hops.size()) out << ", " << line.hops[k].metres << ", " << line.hops[k].minutes;
      out << "],\n";
    }
    out << "]\n";
  }

  for (const WalkDescription& walk : network.walks) {
    out << "\n[[walk]]\nbetween = " << StrList({walk.from, walk.to}) << "\nmetres = " << walk.metres
        << "\nminutes = " << walk.minutes << "\n";
  }

  const ChangeCosts& changes = network.changes;
  // Costs that all equal the defaults are left out, and reading then restores them. If any one
  // differs, all three are written, including those still at their default.
  if (changes != ChangeCosts{}) {
    out << "\n# What a change of line costs: minutes added to the route's time, and what it is worth\n"
           "# in metres and stops when routes are compared by distance or by stops.\n[change]\n"
        << "minutes = " << changes.minutes << "\nmetres = " << changes.metres << "\nstops = " << changes.stops
        << "\n";
    if (!changes.at.empty()) {
      out << "at = [\n";
      for (const ChangeMinutesAt& at : changes.at)
        out << "  { station = " << Str(at.station) << ", minutes = " << at.minutes << " },\n";
      out << "]\n";
    }
  }

  // Markers belong to the map but come late in the file; TOML lets [[map.marker]] add to the [map]
  // table opened earlier.
  for (const MarkerDescription& marker : map.markers) {
    out << "\n[[map.marker]]\nstation = " << Str(marker.station) << "\n";
    if (!marker.line.empty()) {
      out << "line = " << Str(marker.line) << "\nother-lines = " << StrList(marker.otherLines) << "\n";
    }
    out << "colours = " << StrList({marker.firstColour, marker.secondColour}) << "\n";
    // Four false quarters are left out, so the key appears when at least one quarter is white, and
    // then with all four values, as ReadMarker requires.
    if (marker.white != std::array<bool, 4>{}) {
      out << "white = [" << Bool(marker.white[0]) << ", " << Bool(marker.white[1]) << ", "
          << Bool(marker.white[2]) << ", " << Bool(marker.white[3]) << "]\n";
    }
  }
  if (network.writtenTimetable) WriteWrittenTimetable(out, *network.writtenTimetable);
  return out.str();
}

}  // namespace velquon
