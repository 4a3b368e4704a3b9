// The whole table of a network solved per query is found toward one destination at a time for a
// block of starts and written start by start: however many starts a block holds, the rows and the
// progress told are the same.

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "service/output_formats.h"
#include "tests/support/inline_network.h"

namespace velquon::service {
namespace {

// Two lines crossing at c, a third from e, and walks that join b to f and g to d: journeys walk at
// either end and between rides, so a network with walks, solved per query.
constexpr std::string_view kWalkingNetwork = R"(format = 1
name = "Walks"
language = "en"

[map]
width = 600
height = 400

[fare]
kind = "distance"
bands = [{ below-metres = 1500, yuan = 2 }]
beyond-bands-yuan = 3
step-metres = 1000

[[station]]
id = "a"
name = "A"
position = [0, 0]
[[station]]
id = "b"
name = "B"
position = [100, 0]
[[station]]
id = "c"
name = "C"
position = [200, 0]
[[station]]
id = "d"
name = "D"
position = [300, 0]
[[station]]
id = "e"
name = "E"
position = [200, 100]
[[station]]
id = "f"
name = "F"
position = [200, 200]
[[station]]
id = "g"
name = "G"
position = [400, 100]

[[line]]
id = "1"
name = "Line 1"
colour = "#ff0000"
stops = [["a", 500, 1], ["b", 500, 1], ["c", 700, 2], ["d"]]

[[line]]
id = "2"
name = "Line 2"
colour = "#00ff00"
stops = [["e", 400, 1], ["c", 900, 2], ["g"]]

[[line]]
id = "3"
name = "Line 3"
colour = "#0000ff"
stops = [["e", 600, 1], ["f"]]

[[walk]]
between = ["b", "f"]
metres = 300
minutes = 4

[[walk]]
between = ["g", "d"]
metres = 200
minutes = 3
)";

struct Written {
  std::string rows;
  std::vector<std::pair<std::size_t, std::size_t>> told;
};

Written TableOf(const RouteEngine& engine, std::size_t pairsKept) {
  Written written;
  std::ostringstream out;
  WriteTable(
      out, engine, {}, [&](std::size_t done, std::size_t of) { written.told.emplace_back(done, of); },
      pairsKept);
  written.rows = out.str();
  return written;
}

TEST(TableBlocks, EveryBlockSizeWritesTheSameRows) {
  const testing::InlineNetwork network(kWalkingNetwork);
  ASSERT_FALSE(network.Engine().Rounds().SolvedUpFront());
  const Written whole = TableOf(network.Engine(), kTablePairsKept);
  // 7 stations, 42 pairs under 4 criteria, and the header.
  EXPECT_EQ(static_cast<std::size_t>(std::count(whole.rows.begin(), whole.rows.end(), '\n')), 42U * 4 + 1);
  EXPECT_NE(whole.rows.find(AnswerWords{}.walkWord), std::string::npos);  // journeys do walk
  // One start a block (fewer pairs than stations), two with a last block of one, and all at once.
  for (const std::size_t pairsKept : {std::size_t{1}, std::size_t{14}, std::size_t{49}}) {
    SCOPED_TRACE(pairsKept);
    const Written blocks = TableOf(network.Engine(), pairsKept);
    EXPECT_EQ(blocks.rows, whole.rows);
    // Told before each block and after each start, never less than before, to the last start.
    ASSERT_FALSE(blocks.told.empty());
    for (std::size_t i = 1; i < blocks.told.size(); ++i)
      EXPECT_GE(blocks.told[i].first, blocks.told[i - 1].first);
    EXPECT_EQ(blocks.told.back(), std::make_pair(std::size_t{7}, std::size_t{7}));
  }
}

}  // namespace
}  // namespace velquon::service
