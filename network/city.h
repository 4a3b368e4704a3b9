#pragma once
// What the city is, as data: the tariff, the lines as riders know them and their colours, the
// interchange markers, the map and the icon sizes. The engine, the window, the artwork program and
// the tests read these facts from here; changing the city is editing these tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "network/line_lists.h"

namespace velquon::city {

// ---- The tariff: charged on the shortest distance between the two stations, whatever route is
// shown. A trip shorter than a band's `belowMetres` pays its yuan; the first band that fits wins.
struct FareBand {
  std::int32_t belowMetres;
  std::int16_t yuan;
};
inline constexpr std::array<FareBand, 5> kFareBands{{
    {4000, 2},
    {8000, 3},
    {12000, 4},
    {18000, 5},
    {24000, 6},
}};
// Beyond the last band: this many yuan, and one more for each whole step of metres above its end.
inline constexpr std::int16_t kFareBeyondBandsYuan = 7;
inline constexpr std::int32_t kFareStepMetres = 8000;

// A trip from or to the airport pays a surcharge, noted in the result text. It wins over the
// discount below.
inline constexpr std::string_view kAirportKey = "(500,20)";
inline constexpr std::int16_t kAirportSurchargeYuan = 5;
inline constexpr std::string_view kAirportNote = "（含进出机场加收的 5 元）";

// One pair of stations, in either direction, pays less.
inline constexpr std::array<std::string_view, 2> kDiscountPair{"(300,510)", "(530,110)"};  // 西朗, 白云大道北
inline constexpr std::int16_t kDiscountYuan = 1;

// ---- The lines. Both line-3 services are line 3 to a rider, told apart by their termini (the
// stations at the two ends of each list).
struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct LineFacts {
  LineKey key;
  std::string_view name;      // as printed on the map's legend and the signs: "1号线"
  std::string_view firstEnd;  // the terminus at the list's first entry
  std::string_view lastEnd;   // the terminus at its last entry
  Rgb mapColour;              // the line on the map
  Rgb markerColour;           // its lighter shade on the interchange markers
};

// In fill order.
inline constexpr std::array<LineFacts, 8> kLines{{
    {1, "1号线", "西朗", "广州东站", {251, 197, 8}, {251, 202, 30}},
    {2, "2号线", "嘉禾望岗", "广州南站", {2, 99, 171}, {25, 113, 178}},
    {300, "3号线", "天河客运站", "番禺广场", {222, 94, 36}, {225, 109, 57}},
    {3000, "3号线", "机场南", "体育西路", {222, 94, 36}, {225, 109, 57}},
    {4, "4号线", "黄村", "金洲", {7, 150, 67}, {27, 158, 82}},
    {5, "5号线", "滘口", "文冲", {190, 44, 54}, {195, 63, 72}},
    {8, "8号线", "凤凰新村", "万胜围", {10, 131, 132}, {32, 142, 143}},
    {90, "城际线", "西朗", "魁奇路", {187, 211, 27}, {192, 214, 45}},
}};

// The facts of a line key, or nullptr for a number that names no line.
[[nodiscard]] constexpr const LineFacts* FindLine(std::int32_t key) {
  for (const LineFacts& line : kLines) {
    if (line.key == key) return &line;
  }
  return nullptr;
}

// The line's name, empty for a key that names no line.
[[nodiscard]] constexpr std::string_view LineName(std::int32_t key) {
  const LineFacts* line = FindLine(key);
  return line == nullptr ? std::string_view() : line->name;
}

// ---- Interchange markers: a ring in the colours of two lines wherever a drawn route changes
// line. A tag is the station's point key, and for a marker that stands only for some changes
// there, "first line-other lines" ("3300": line keys 300 and 3000). Where a station has two
// markers, the lower index wins, so the narrower tag comes first.
struct MarkerLook {
  LineKey first;   // upper left and lower right quarters
  LineKey second;  // upper right and lower left
  // White diagonal strokes per quarter: upper left, upper right, lower right, lower left.
  std::array<bool, 4> white;
};

struct InterchangeMarker {
  std::string_view tag;
  MarkerLook look;
};

inline constexpr std::array<InterchangeMarker, 13> kInterchangeMarkers{{
    {"(390,250)", {2, 5, {}}},
    {"(390,340)", {2, 1, {}}},
    {"(530,340)", {5, 1, {}}},
    {"(580,260)", {300, 1, {}}},
    {"(580,340)1-3300", {300, 1, {true, true, true, true}}},
    {"(580,340)", {300, 300, {false, true, false, true}}},
    {"(580,380)", {300, 5, {}}},
    {"(580,460)", {300, 8, {}}},
    {"(770,380)", {4, 5, {}}},
    {"(770,460)", {4, 8, {}}},
    {"(500,110)", {2, 300, {}}},
    {"(390,460)", {2, 8, {}}},
    {"(300,510)", {1, 90, {}}},
}};
inline constexpr std::size_t kMarkerCount = kInterchangeMarkers.size();

// ---- Sizes, in pixels at scale 1.
struct PixelSize {
  int width;
  int height;
};
// The map is the window's whole client area.
inline constexpr PixelSize kMapSize{988, 701};
// The title bar's icon, and the desktop icons installed with the program.
inline constexpr int kTitleIconSize = 16;
inline constexpr std::array<int, 6> kDesktopIconSizes{16, 32, 48, 64, 128, 256};

}  // namespace velquon::city
