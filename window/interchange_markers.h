#pragma once
// What decides which interchange marker a change of line shows: the marker tags and the test
// whether two stations are neighbours on a line.

#include <array>
#include <string_view>

#include "network/line_lists.h"

namespace velquon {

// The tag of each marker: its station's point key, and for a marker that stands only for some
// changes there, "first line-other lines" ("3300": line keys 300 and 3000).
inline constexpr std::array<const char*, 13> kMarkerTags{
    "(390,250)", "(390,340)", "(530,340)", "(580,260)", "(580,340)1-3300", "(580,340)", "(580,380)",
    "(580,460)", "(770,380)", "(770,460)", "(500,110)", "(390,460)",       "(300,510)"};

// True when station b is the entry just before or just after the first entry of station a in the
// line's list; a station missing from the list has no neighbours there.
[[nodiscard]] bool IsNeighbourOnLine(const LineLists& lines, LineKey line, std::string_view a,
                                     std::string_view b);

// Whether a marker with this tag stands for the change of line at point key p, reached from the
// previous key and left towards the next key. A tag whose line part is not exactly two fields
// joined by "-" stands for nothing.
[[nodiscard]] bool MarkerTagFits(const LineLists& lines, std::string_view tag, std::string_view p,
                                 std::string_view previousKey, std::string_view nextKey);

}  // namespace velquon
