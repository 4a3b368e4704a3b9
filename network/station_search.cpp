#include "network/station_search.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "network/latin_words.h"
#include "network/station_labels.h"
#include "network/utf8_text.h"

namespace velquon {

namespace {

// The window's ranking of the ways a name or reading can match. Latin words are a name in the
// rider's letters: whole or begun they rank with the name, first letters with the pinyin
// initials, and words inside the name before a part of it.
constexpr std::array kWaysBestFirst{
    NameMatch::Name,          NameMatch::NamePrefix, NameMatch::LatinName,    NameMatch::LatinPrefix,
    NameMatch::Pinyin,        NameMatch::Initials,   NameMatch::PinyinPrefix, NameMatch::InitialsPrefix,
    NameMatch::LatinInitials, NameMatch::LatinWords, NameMatch::NameSubstring};

std::size_t RankOf(NameMatch way) {
  return static_cast<std::size_t>(std::find(kWaysBestFirst.begin(), kWaysBestFirst.end(), way) -
                                  kWaysBestFirst.begin());
}

// A typed text in the three forms the ways compare.
struct Typed {
  std::string_view text;
  std::string reading;
  std::vector<std::string> words;
};

Typed TypedFormsOf(std::string_view text) {
  return {text, ReadingOf(text), TypedLatinWords(text)};
}

// Whether the typed words begin the station's words from word `from` on, each typed word the start
// of one word in turn; or, with `split`, each typed word cut into pieces that begin one word each
// in turn ("tsq" is t, sq for times, sq). A typed word ends where a station word ends: the rider's
// space is a word break. Every way of cutting is tried, the failed ones remembered, so a long
// typed text costs its length times the words at most.
bool WordsBegin(const std::vector<std::string>& typed, const std::vector<std::string>& words,
                std::size_t from, bool split) {
  // Each typed word takes one station word at least.
  if (typed.empty() || typed.size() + from > words.size()) return false;
  std::string flat;
  std::vector<std::size_t> wordEnds;  // in flat, ascending
  for (const std::string& word : typed) {
    flat += word;
    wordEnds.push_back(flat.size());
  }
  const std::size_t stationWords = words.size();
  std::vector<bool> failed((flat.size() + 1) * (stationWords + 1), false);
  // Whether flat from `at` on, with `end` the end of the typed word holding `at`, fits words from w on.
  const auto fits = [&](const auto& self, std::size_t at, std::size_t end, std::size_t w) -> bool {
    if (at == flat.size()) return true;
    if (w >= stationWords) return false;
    const std::size_t memo = at * (stationWords + 1) + w;
    if (failed[memo]) return false;
    const std::string_view rest = std::string_view(flat).substr(at, end - at);
    const std::string& word = words[w];
    const std::size_t longest = std::min(rest.size(), word.size());
    const std::size_t shortest = split ? 1 : rest.size();
    for (std::size_t k = longest; k >= shortest && k > 0; --k) {
      if (rest.substr(0, k) != std::string_view(word).substr(0, k)) continue;
      const std::size_t next = at + k;
      const std::size_t nextEnd =
          next == end && next < flat.size() ? *std::upper_bound(wordEnds.begin(), wordEnds.end(), next) : end;
      if (self(self, next, nextEnd, w + 1)) return true;
    }
    failed[memo] = true;
    return false;
  };
  return fits(fits, 0, wordEnds.front(), from);
}

bool NamesStationAs(const Station& station, NameMatch way, const Typed& typed) {
  const std::vector<std::string>& words = station.latinWords;
  switch (way) {
    case NameMatch::LatinName:
      return !words.empty() && typed.words == words;
    case NameMatch::LatinPrefix:
      return !words.empty() && WordsBegin(typed.words, words, 0, false);
    case NameMatch::LatinInitials:
      return !words.empty() && WordsBegin(typed.words, words, 0, true);
    case NameMatch::LatinWords:
      for (std::size_t from = 1; from < words.size(); ++from) {
        if (WordsBegin(typed.words, words, from, false)) return true;
      }
      return false;
    case NameMatch::Key:
    case NameMatch::LooseKey:
    case NameMatch::Name:
    case NameMatch::NamePrefix:
    case NameMatch::NameSubstring:
    case NameMatch::Pinyin:
    case NameMatch::Initials:
    case NameMatch::PinyinPrefix:
    case NameMatch::InitialsPrefix:
      break;
  }
  return NamesStation(station, way, typed.text, typed.reading);
}

// The words run together, and their first letters.
std::string RunTogether(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += word;
  return joined;
}

std::string FirstLetters(const std::vector<std::string>& words) {
  std::string letters;
  for (const std::string& word : words) letters += word.front();
  return letters;
}

std::string Spaced(const std::vector<std::string>& words) {
  std::string spaced;
  for (const std::string& word : words) {
    if (!spaced.empty()) spaced += ' ';
    spaced += word;
  }
  return spaced;
}

}  // namespace

std::optional<MapPoint> ParsePointText(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact.push_back(c);
  }
  std::string_view rest = compact;
  const bool opens = rest.starts_with('(');
  const bool closes = rest.ends_with(')');
  if (opens != closes) return std::nullopt;
  if (opens) rest = rest.substr(1, rest.size() - 2);
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // Nine digits at most: no position on the map needs more, and the value cannot overflow.
  const auto number = [](std::string_view digits) -> std::optional<long> {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    long value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::optional<long> x = number(rest.substr(0, comma));
  const std::optional<long> y = number(rest.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return MapPoint{*x, *y};
}

std::string ReadingOf(std::string_view text) {
  std::string reading;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return {};
    if (c == ' ' || c == '\'' || c == '-') continue;
    reading.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return reading;
}

bool NamesStation(const Station& station, NameMatch way, std::string_view text, std::string_view reading) {
  if (text.empty()) return false;
  switch (way) {
    case NameMatch::Key:
      return station.key == text;
    case NameMatch::LooseKey: {
      const std::optional<MapPoint> point = ParsePointText(text);
      return point && point->x == station.x && point->y == station.y;
    }
    case NameMatch::Name:
      return station.name == text;
    case NameMatch::NamePrefix:
      return station.name.starts_with(text);
    case NameMatch::NameSubstring:
      return station.name.find(text) != std::string::npos;
    case NameMatch::Pinyin:
      return !reading.empty() && station.pinyin == reading;
    case NameMatch::Initials:
      return !reading.empty() && station.initials == reading;
    case NameMatch::PinyinPrefix:
      return !reading.empty() && station.pinyin.starts_with(reading);
    case NameMatch::InitialsPrefix:
      return !reading.empty() && station.initials.starts_with(reading);
    case NameMatch::LatinName:
    case NameMatch::LatinPrefix:
    case NameMatch::LatinInitials:
    case NameMatch::LatinWords:
      return NamesStationAs(station, way, {text, std::string(reading), TypedLatinWords(text)});
  }
  return false;
}

std::vector<const Station*> StationsNamed(const NetworkModel& network, NameMatch way, std::string_view text) {
  const Typed typed = TypedFormsOf(text);
  std::vector<const Station*> found;
  if (text.empty()) return found;
  for (const Station& station : network.Stations()) {
    if (NamesStationAs(station, way, typed)) found.push_back(&station);
  }
  return found;
}

std::vector<StationCompletion> CompleteStationName(const NetworkModel& network, std::string_view text) {
  const Typed typed = TypedFormsOf(text);
  std::vector<StationCompletion> found;
  if (text.empty()) return found;
  // A form the programs print, "86 St [Q]", names its stations before anything else does.
  std::vector<const Station*> labelled = StationsLabelled(network, text);
  for (const Station* station : labelled) found.push_back({station, NameMatch::Name});
  for (const Station& station : network.Stations()) {
    if (std::find(labelled.begin(), labelled.end(), &station) != labelled.end()) continue;
    const auto* way = std::find_if(kWaysBestFirst.begin(), kWaysBestFirst.end(),
                                   [&](NameMatch w) { return NamesStationAs(station, w, typed); });
    if (way != kWaysBestFirst.end()) found.push_back({&station, *way});
  }
  std::stable_sort(found.begin(), found.end(), [](const StationCompletion& a, const StationCompletion& b) {
    return RankOf(a.way) < RankOf(b.way);
  });
  return found;
}

ClosestStations FindClosestStations(const NetworkModel& network, std::string_view typed, std::size_t count) {
  const std::span<const Station> stations = network.Stations();
  const std::optional<MapPoint> point = ParsePointText(typed);
  const std::string reading = ReadingOf(typed);
  ClosestStations closest;
  closest.by = point                    ? Closeness::Position
               : typed.starts_with("(") ? Closeness::Key
               : !reading.empty()       ? Closeness::Reading
                                        : Closeness::Name;
  const std::size_t typedLength = DecodeUtf8(typed).size();
  const std::string foldedTyped = Spaced(TypedLatinWords(typed));
  const std::size_t foldedLength = foldedTyped.size();
  // Compared as (shared, distance): more shared first, then the nearer; a first value above 0 is
  // too far to offer.
  std::vector<std::pair<long, long>> closeness(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Station& station = stations[i];
    switch (closest.by) {
      case Closeness::Position: {
        const long dx = station.x - point->x;
        const long dy = station.y - point->y;
        closeness[i] = {0, dx * dx + dy * dy};
        break;
      }
      case Closeness::Key:
        closeness[i] = {0, static_cast<long>(EditDistance(typed, station.key))};
        break;
      case Closeness::Reading: {
        // Pinyin as typed, mistyped or begun: the nearest of the reading, its initials and as
        // much of the reading as was typed. Nearer than half of what was typed, or not offered.
        std::size_t distance =
            std::min({EditDistance(reading, station.pinyin), EditDistance(reading, station.initials),
                      EditDistance(reading, std::string_view(station.pinyin).substr(0, reading.size()))});
        if (!station.latinWords.empty()) {
          // A Latin name the same way: its words run together, their first letters, and as much
          // of them as was typed from any word on ("fabricna" for Łódź Fabryczna).
          const std::string together = RunTogether(station.latinWords);
          distance = std::min({distance, EditDistance(reading, together),
                               EditDistance(reading, FirstLetters(station.latinWords))});
          std::size_t wordStart = 0;
          for (const std::string& word : station.latinWords) {
            distance =
                std::min(distance,
                         EditDistance(reading, std::string_view(together).substr(wordStart, reading.size())));
            wordStart += word.size();
          }
        }
        closeness[i] = {2 * distance < reading.size() ? 0 : 1, static_cast<long>(distance)};
        break;
      }
      case Closeness::Name: {
        // Characters: the most found in order in the name, the nearer name among equals. Less
        // than half of what was typed, or not offered.
        // A Latin name is compared in its folded words, with the text folded alike ("Châtelet" is
        // near "chatelet").
        const bool latin = !station.latinWords.empty() && foldedLength > 0;
        const std::string folded = latin ? Spaced(station.latinWords) : std::string();
        const std::string_view mine = latin ? std::string_view(foldedTyped) : typed;
        const std::string_view theirs = latin ? std::string_view(folded) : std::string_view(station.name);
        const std::size_t shared = CommonSubsequenceLength(mine, theirs);
        const bool like = shared > 0 && 2 * shared >= (latin ? foldedLength : typedLength);
        closeness[i] = {like ? -static_cast<long>(shared) : 1, static_cast<long>(EditDistance(mine, theirs))};
        break;
      }
    }
  }
  std::vector<std::size_t> order(stations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return closeness[a] < closeness[b]; });
  for (std::size_t i = 0; i < order.size() && closest.stations.size() < count; ++i) {
    if (closeness[order[i]].first > 0) break;
    closest.stations.push_back(&stations[order[i]]);
  }
  return closest;
}

}  // namespace velquon
