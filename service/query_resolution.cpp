/*
 * Turns what was typed into engine and timetable values, or throws BadInput with a single line of
 * explanation. The text resolvers share one shape: test or parse the text, return the value if it
 * names one, and otherwise quote the text back through ShownInput with what would have been
 * accepted. The last two functions take values already resolved: one holds a day against the
 * calendar, the other carries a network station over to its timetable number. No state is kept
 * between calls.
 */
#include "service/query_resolution.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "network/route_path.h"
#include "network/shown_text.h"
#include "network/station_labels.h"
#include "service/criterion_names.h"
#include "service/station_names.h"

namespace velquon::service {

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

// What the complaint about several matching stations says they have in common with the text.
const char* SharedBy(NameMatch way) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when NameMatch gains a value.
  switch (way) {
    case NameMatch::NamePrefix:
      return "names that begin with it";
    case NameMatch::NameSubstring:
      return "names that hold it";
    case NameMatch::Pinyin:
      return "stations read so";
    case NameMatch::Initials:
      return "stations with these pinyin initials";
    case NameMatch::PinyinPrefix:
      return "stations whose pinyin begins so";
    case NameMatch::Name:
      return "stations of that name";
    case NameMatch::LatinName:
      return "names of these words";
    case NameMatch::LatinPrefix:
      return "names whose words begin so";
    case NameMatch::LatinInitials:
      return "names whose words begin with these letters";
    case NameMatch::LatinWords:
      return "names with words that begin so";
    // These ways have no phrase of their own and fall to the plain word below, so the complaint
    // reads "...; stations: A, B".
    case NameMatch::Key:
    case NameMatch::LooseKey:
    case NameMatch::InitialsPrefix:
      break;
  }
  return "stations";
}

}  // namespace

const Station& ResolveStation(const NetworkModel& network, const std::string& typed, const char* role,
                              const AskingForms& forms) {
  const std::string_view text = TrimSpaces(typed);
  if (text.empty())
    throw BadInput{std::string("missing the ") + role + " station (usage: " + forms.usage + ")"};
  const StationMatch match = MatchStation(network, text);
  const std::string shown = "\"" + ShownInput(text) + "\"";
  // The match holds pointers to stations, so the reference returned does not die with this local
  // match.
  if (match.stations.size() == 1) return *match.stations.front();
  if (match.stations.size() > 1) {
    // A name that other stations share is shown with its lines, and its key where they share
    // those too: each form names its station alone when typed back.
    const std::vector<std::string> labels = StationLabels(network);
    std::vector<std::string> names;
    // The labels are looked up by the station's id index, so StationLabels must keep one label per
    // station in id order.
    for (const Station* station : match.stations) names.push_back(labels[station->id.index()]);
    throw BadInput{std::string("ambiguous ") + role + " station " + shown + "; " + SharedBy(match.way) +
                   ": " + JoinNames(names)};
  }
  const std::vector<std::string> closest = SuggestClosest(network, text);
  if (closest.empty()) {
    throw BadInput{std::string("unknown ") + role + " station " + shown + "; no station is named like it (" +
                   forms.stationList + " lists them all)"};
  }
  // The wording follows the shape of the text, to suit what SuggestClosest was given. The point
  // test comes first, so text that parses as a point gets the map wording even if it begins with a
  // bracket.
  const char* kind = ParsePointText(text)    ? "nearest on the map"
                     : text.starts_with('(') ? "closest keys"
                                             : "closest names";
  throw BadInput{std::string("unknown ") + role + " station " + shown + "; " + kind + ": " +
                 JoinNames(closest)};
}

// The text is handed on as typed, without the trimming ResolveLanguage does. The language plays no
// part in the match; it only picks the captions listed in the complaint.
RouteCriterion ResolveCriterion(const std::string& typed, Language language, std::string_view field) {
  if (const std::optional<RouteCriterion> criterion = CriterionFromWord(typed)) return *criterion;
  throw BadInput{"unknown criterion \"" + ShownInput(typed) + "\" for " + std::string(field) + " (use " +
                 CriterionWords(", ", " or ") +
                 ", in any case, or a caption of the window: " + CriterionCaptions(language) + ")"};
}

Language ResolveLanguage(const std::string& typed, std::string_view field) {
  if (const std::optional<Language> language = LanguageNamed(TrimSpaces(typed))) return *language;
  throw BadInput{"unknown language \"" + ShownInput(typed) + "\" for " + std::string(field) + " (use " +
                 std::string(kLanguageWords) + ")"};
}

std::size_t ResolveRouteCount(const std::string& typed, std::string_view field) {
  const std::string_view text = TrimSpaces(typed);
  std::size_t count = 0;
  // Nine digits at most: the count cannot overflow, and more routes than that are all there are.
  bool whole = !text.empty() && text.size() <= 9;
  // Once a character fails, whole stays false and count stops growing: "12a" leaves count at 12
  // but is refused below. Leading zeros are accepted, so "007" gives 7, yet they use up the nine
  // characters.
  for (const char c : text) {
    whole = whole && c >= '0' && c <= '9';
    if (whole) count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  // Zero has to be refused apart from the digits test, since "0" and "000" are whole numbers that
  // pass it.
  if (!whole || count == 0)
    throw BadInput{std::string(field) + " takes a whole number from 1 to " + std::to_string(kMostRoutes) +
                   " (got \"" + ShownInput(typed) + "\")"};
  return count;
}

std::size_t ResolveDepartures(const std::string& typed, std::string_view field) {
  // Nothing is trimmed here, so " 5" is refused for its space. The limit of two characters is what
  // sets the upper bound of 99, and with the digits test it means std::stoi below can neither
  // overflow nor meet text it cannot convert.
  const bool digits = !typed.empty() && typed.size() <= 2 &&
                      std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Text that is not a number becomes 0 and so shares the refusal of "0" and "00"; "07" gives 7.
  const int count = digits ? std::stoi(typed) : 0;
  if (count < 1)
    throw BadInput{std::string(field) + " takes a number of departures from 1 to 99 (got \"" +
                   ShownInput(typed) + "\")"};
  return static_cast<std::size_t>(count);
}

std::string UnknownTimeZoneLine(std::string_view needs, const std::string& zone, TimetableOrigin origin) {
  const std::string shown = "\"" + ShownInput(zone) + "\"";
  std::string said;
  switch (origin) {
    case TimetableOrigin::Feed:
      said = "the feed's time zone, and agency.txt's agency_timezone " + shown;
      break;
    case TimetableOrigin::ConvertedFile:
      // The comma at the end closes the clause about the feed, because the sentence goes on with
      // "is not one this system knows".
      said = "the timetable's time zone, and " + shown + ", the agency_timezone of the feed it comes from,";
      break;
    case TimetableOrigin::WrittenInFile:
      said = "the network's time zone, and the network file's time-zone " + shown;
      break;
  }
  return std::string(needs) + " " + said + " is not one this system knows";
}

LeaveAt ResolveMoment(std::string_view field, const std::string& typed, const Timetable& timetable,
                      bool nowAllowed, TimetableOrigin origin) {
  const std::string option(field);
  // Only the exact lower-case word counts. Where now is not allowed, the word goes on to
  // ParseLeaveAt like other text, and the complaint leaves out the offer of now.
  if (nowAllowed && typed == "now") {
    std::optional<LeaveAt> now = NowIn(timetable.TimeZone());
    // An empty result from NowIn is reported as an unknown zone, which is why origin is needed: it
    // decides whose zone setting the message names.
    if (!now) throw BadInput{UnknownTimeZoneLine(option + " now needs", timetable.TimeZone(), origin)};
    return *now;
  }
  std::optional<LeaveAt> at = ParseLeaveAt(typed);
  if (!at) {
    throw BadInput{option + " takes a date and a time, \"YYYY-MM-DD HH:MM\"" +
                   (nowAllowed ? ", or now" : "") + " (got \"" + ShownInput(typed) + "\")"};
  }
  return *at;
}

void CheckWithinCalendar(const Timetable& timetable, const LeaveAt& at, TimetableOrigin origin) {
  // Both end days are inside the calendar, and only the day is compared, not the time of day.
  if (at.day < timetable.FirstDay() || at.day > timetable.LastDay()) {
    const char* calendar =
        origin == TimetableOrigin::Feed ? "the feed's calendar" : "the timetable's calendar";
    throw BadInput{DateText(at.day) + " is outside " + calendar + ", which runs from " +
                   DateText(timetable.FirstDay()) + " to " + DateText(timetable.LastDay())};
  }
}

TimedStationId TimedStationOf(const Timetable& timetable, const Station& station) {
  for (std::size_t s = 0; s < timetable.Stations().size(); ++s) {
    // A TimedStationId is the station's position in the timetable's list, not the network's own
    // id, so the two must not be swapped. The scan is linear and stops at the first match.
    if (timetable.Stations()[s].id == station.fileId) return TimedStationId(static_cast<std::int32_t>(s));
  }
  throw BadInput{"the timetable has no station " + station.name + " " + station.key};
}

}  // namespace velquon::service
