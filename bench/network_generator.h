#pragma once
// Seeded networks for the benchmarks, of the sizes riders meet: straight lines and rings across a
// square city, stations where two lines cross and some where three or four meet, and a density ρ,
// the change points per line. Built as plain descriptions (the network model holds eight lines).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/rounds/ride_network.h"

namespace velquon::bench {

struct GeneratorRecipe {
  std::size_t stations = 300;
  std::size_t lines = 16;
  // Of the lines, how many run round the middle of the city. They stay open at their first
  // station: a line that passes a station twice is not ridden on through it after a change (the
  // network model's changes lead to a line's first entry holding the station), and the baseline
  // could not follow that rule.
  std::size_t rings = 2;
  double changePoints = 7.0;   // ρ: stations a line shares with other lines, on average
  double manyLineShare = 0.2;  // of the shared stations, the share on three or four lines
  std::uint32_t seed = 1;
  // Walking links, each from a station to the nearest station that shares no line with it,
  // as a share of the stations: 0.1 gives one walk for every ten stations. A station has one
  // walk at most, as two stations of one complex: the baseline's footpaths cannot chain, and the
  // engine never takes two walks in a row.
  double walkShare = 0;
};

[[nodiscard]] RideNetworkInput GenerateNetwork(const GeneratorRecipe& recipe);

// A subway shaped like a real city's feed once each route's distinct stop sequences are folded
// into lines: corridors across the city, each a trunk that several routes share, trunks crossing
// at interchanges; a route rides part of its trunk and may run on past either end to stations of
// its own, as a local service and maybe an express (every third station, the interchanges and the
// ends), a short turn (its trunk only) and a branch (its first part, then stations of its own).
// So the services of a trunk share most of their stations, a line has about 30 change points and
// an interchange holds 10 to 20 line entries. Walks join nearby stations that share no line (each
// station on one walk at most, as in GeneratorRecipe).
struct MetroRecipe {
  std::size_t corridors = 10;
  std::size_t routes = 29;
  std::size_t trunkStations = 26;
  double citySide = 30000.0;  // metres
  std::size_t walks = 75;
  std::uint32_t seed = 1;
};

[[nodiscard]] RideNetworkInput GenerateMetro(const MetroRecipe& recipe);

// The named networks of the benchmarks: builtin (the network the program ships), n300 (300
// stations, 16 lines), n800 (800, 40), dense13 and dense17 (800 stations, 40 lines, ρ ≈ 13 and 17),
// walks800 (n800's sizes with 80 walking links between nearby stations), metro500 (a subway of about
// 500 stations and 80 lines shaped like a real feed, GenerateMetro) and metro2000 (four times it).
inline constexpr std::array<std::string_view, 8> kNetworkNames{
    "builtin", "n300", "n800", "dense13", "dense17", "walks800", "metro500", "metro2000"};
[[nodiscard]] RideNetworkInput NamedNetwork(std::string_view name);

// ρ as measured: the change points per line.
[[nodiscard]] double ChangePointsPerLine(const RideNetworkInput& network);

}  // namespace velquon::bench
