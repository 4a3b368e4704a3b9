// Edge cases of the fast answers: keys that give no routes, the largest query, line lists that are
// not the compiled network, and small networks (with loops, a station on three lines, a station
// twice on one line and many equal routes) whose every pair is checked against the full search.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fast_route_engine.h"
#include "engine/route_engine.h"
#include "engine/route_search.h"
#include "network/entry_fields.h"
#include "network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::Network;

void ExpectSameAnswers(const QueryAnswers& fast, const QueryAnswers& full, std::string_view start,
                       std::string_view dest) {
  EXPECT_EQ(fast.routeCount, full.routeCount) << start << dest;
  for (std::size_t c = 0; c < kAllCriteria.size(); ++c) {
    EXPECT_EQ(fast.choices[c], full.choices[c])
        << start << dest << " criterion " << c << ": " << fast.choices[c].chosenPath << " vs "
        << full.choices[c].chosenPath;
  }
}

TEST(FastEngine, KeysThatNameNoStationOrTheSameStationGiveNoRoutes) {
  ASSERT_TRUE(Engine().OnFastPath());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"(300,510)", "(300,510)"},   // equal keys
      {"(1,1)", "(300,510)"},       // unknown start
      {"(300,510)", "(1,1)"},       // unknown destination
      {"(300, 510)", "(580,260)"},  // a space makes another key
      {"", "(580,260)"},           {"(300,510)", ""},
  };
  for (const auto& [start, dest] : cases) {
    const QueryAnswers fast = Engine().AnswerAllCriteria(start, dest);
    EXPECT_EQ(fast.routeCount, 0) << start << dest;
    for (const RouteChoice& choice : fast.choices) EXPECT_EQ(choice, RouteChoice{}) << start << dest;
    ExpectSameAnswers(fast, AnswerQueryAllCriteriaByFullSearch(Network(), start, dest), start, dest);
    EXPECT_EQ(Engine().Answer(start, dest, RouteCriterion::Station).choice, RouteChoice{});
  }
}

TEST(FastEngine, TheLargestQueryAnswersAsTheFullSearch) {
  const QueryAnswers fast = Engine().AnswerAllCriteria("(580,340)", "(580,380)");
  EXPECT_EQ(fast.routeCount, 1258);
  ExpectSameAnswers(fast, AnswerQueryAllCriteriaByFullSearch(Network(), "(580,340)", "(580,380)"),
                    "(580,340)", "(580,380)");
  const QueryAnswer one = Engine().Answer("(580,340)", "(580,380)", RouteCriterion::Milage);
  EXPECT_EQ(one.routeCount, 1258);
  EXPECT_EQ(one.choice, fast.choices[0]);
}

TEST(FastEngine, KnownAnswersOfTheNetwork) {
  // Fare basis and chosen route differ: the fewest transfers ride the whole of line 1.
  const QueryAnswer answer = Engine().Answer("(300,510)", "(580,260)", RouteCriterion::Interchange);
  EXPECT_EQ(answer.routeCount, 452);
  EXPECT_EQ(answer.choice.shortestMetres, 17482);
  EXPECT_EQ(answer.choice.chosenMetres, 18030);
  EXPECT_EQ(answer.choice.chosenMinutes, 34);
  EXPECT_EQ(answer.choice.chosenTransfers, 0);
  EXPECT_EQ(answer.choice.chosenStops, 14);
  const QueryAnswers far = Engine().AnswerAllCriteria("(30,660)", "(940,660)");
  EXPECT_EQ(far.routeCount, 31);
  EXPECT_EQ(far.choices[0].chosenTransfers, 4);  // Milage: 85485 metres over five lines
  EXPECT_EQ(far.choices[0].chosenStops, 45);
  EXPECT_EQ(far.choices[2].chosenTransfers, 3);  // Interchange keeps the first route
  EXPECT_EQ(far.choices[2].chosenMetres, 86042);
}

TEST(RouteEngine, AnyNetworkIsAnsweredAsTheFullSearchAnswersIt) {
  // Another network that the fast search can follow: a change at 万胜围 relinked to line 5.
  LineLists relinkedLines = Network();
  relinkedLines.SetLastLinkCode(8, 5);
  const NetworkModel relinked(std::move(relinkedLines));
  const RouteEngine relinkedEngine(relinked);
  EXPECT_TRUE(relinkedEngine.OnFastPath());
  // One it cannot: a link code naming no list, on an entry whose next step has no length.
  LineLists oddLines = Network();
  oddLines.Append(8, "新站{}(1,1)0|0");
  oddLines.SetLastLinkCode(8, 7);
  const NetworkModel odd(std::move(oddLines));
  const RouteEngine oddEngine(odd);
  EXPECT_FALSE(oddEngine.OnFastPath());
  for (const auto& [start, dest] : std::vector<std::pair<std::string, std::string>>{
           {"(300,510)", "(580,260)"}, {"(770,460)", "(300,510)"}, {"(300,510)", "(1,1)"}}) {
    ExpectSameAnswers(relinkedEngine.AnswerAllCriteria(start, dest),
                      AnswerQueryAllCriteriaByFullSearch(relinked.Lines(), start, dest), start, dest);
    ExpectSameAnswers(oddEngine.AnswerAllCriteria(start, dest),
                      AnswerQueryAllCriteriaByFullSearch(odd.Lines(), start, dest), start, dest);
  }
}

struct FixtureEntry {
  LineKey line;
  const char* text;
  LinkCode code;
};

LineLists MakeLines(const std::vector<FixtureEntry>& entries) {
  LineLists lines;
  for (const FixtureEntry& e : entries) {
    lines.Append(e.line, e.text);
    if (e.code != 0) lines.SetLastLinkCode(e.line, e.code);
  }
  return lines;
}

// C stands on lines 1, 300 and 3000; B and D join lines 1 and 2 into a loop; E joins 1 and 3000;
// F stands twice on the ring of line 2; I names line 5, which does not hold it.
std::vector<FixtureEntry> LoopNetwork(bool equalSteps) {
  if (equalSteps) {
    return {{1, "A{}(0,0)100|1", 0},   {1, "B{}(10,0)100|1", 2},     {1, "C{}(20,0)100|1", 3300},
            {1, "D{}(30,0)100|1", 2},  {1, "E{}(40,0)0|0", 3000},    {2, "F{}(0,10)100|1", 0},
            {2, "B{}(10,0)100|1", 1},  {2, "G{}(20,10)100|1", 0},    {2, "D{}(30,0)100|1", 1},
            {2, "F{}(0,10)0|0", 0},    {300, "H{}(50,50)100|1", 0},  {300, "C{}(20,0)100|1", 3001},
            {300, "I{}(60,60)0|0", 5}, {3000, "J{}(70,70)100|1", 0}, {3000, "C{}(20,0)100|1", 301},
            {3000, "E{}(40,0)0|0", 1}};
  }
  return {{1, "A{}(0,0)700|2", 0},   {1, "B{}(10,0)300|1", 2},     {1, "C{}(20,0)450|3", 3300},
          {1, "D{}(30,0)120|1", 2},  {1, "E{}(40,0)0|0", 3000},    {2, "F{}(0,10)260|4", 0},
          {2, "B{}(10,0)200|1", 1},  {2, "G{}(20,10)330|1", 0},    {2, "D{}(30,0)900|2", 1},
          {2, "F{}(0,10)0|0", 0},    {300, "H{}(50,50)510|1", 0},  {300, "C{}(20,0)80|6", 3001},
          {300, "I{}(60,60)0|0", 5}, {3000, "J{}(70,70)640|3", 0}, {3000, "C{}(20,0)90|2", 301},
          {3000, "E{}(40,0)0|0", 1}};
}

TEST(FastEngine, SmallNetworksAnswerAsTheFullSearchForEveryPair) {
  for (const bool equalSteps : {true, false}) {
    const NetworkModel network(MakeLines(LoopNetwork(equalSteps)));
    const LineLists& lines = network.Lines();
    const std::optional<FastRouteEngine> engine = FastRouteEngine::Compile(network);
    ASSERT_TRUE(engine.has_value());
    std::vector<std::string> keys = {"(99,99)"};
    for (const LineKey line : kScanOrder) {
      for (const StationEntry& entry : lines.Entries(line)) keys.emplace_back(EntryPointKey(entry.text));
    }
    for (const std::string& start : keys) {
      for (const std::string& dest : keys) {
        const std::optional<QueryAnswers> fast = engine->AnswerAllCriteria(start, dest);
        ASSERT_TRUE(fast.has_value());
        const QueryAnswers full = AnswerQueryAllCriteriaByFullSearch(lines, start, dest);
        ExpectSameAnswers(*fast, full, start, dest);
        for (std::size_t c = 0; c < kAllCriteria.size(); ++c) {
          const std::optional<QueryAnswer> one = engine->Answer(start, dest, kAllCriteria[c]);
          ASSERT_TRUE(one.has_value());
          EXPECT_EQ(one->choice, full.choices[c]);
        }
      }
    }
  }
}

// Three lines through the same stations, every one an interchange with the two others: the routes
// multiply with each change of line.
LineLists TripleLines(int stations) {
  LineLists lines;
  const std::array<std::pair<LineKey, LinkCode>, 3> lineCodes{{{1, 3300}, {300, 3001}, {3000, 301}}};
  for (const auto& [line, code] : lineCodes) {
    for (int i = 0; i < stations; ++i) {
      const bool last = i + 1 == stations;
      lines.Append(line, "S{}(" + std::to_string(i * 10) + ",0)" + (last ? "0|0" : "100|1"));
      lines.SetLastLinkCode(line, code);
    }
  }
  return lines;
}

TEST(FastEngine, QueriesBeyondTheSixteenBitCountAreLeftToTheFullSearch) {
  const NetworkModel smallNetwork(TripleLines(3));
  const LineLists& small = smallNetwork.Lines();
  const std::optional<FastRouteEngine> smallEngine = FastRouteEngine::Compile(smallNetwork);
  ASSERT_TRUE(smallEngine.has_value());
  const std::optional<QueryAnswers> fast = smallEngine->AnswerAllCriteria("(0,0)", "(20,0)");
  ASSERT_TRUE(fast.has_value());
  ExpectSameAnswers(*fast, AnswerQueryAllCriteriaByFullSearch(small, "(0,0)", "(20,0)"), "(0,0)", "(20,0)");
  EXPECT_GT(fast->routeCount, 1000);

  // The full search stops storing at 32767 routes, and which routes it keeps is its own affair.
  const NetworkModel large(TripleLines(8));
  const std::optional<FastRouteEngine> largeEngine = FastRouteEngine::Compile(large);
  ASSERT_TRUE(largeEngine.has_value());
  EXPECT_FALSE(largeEngine->AnswerAllCriteria("(0,0)", "(70,0)").has_value());
  EXPECT_FALSE(largeEngine->Answer("(0,0)", "(70,0)", RouteCriterion::Minute).has_value());
  EXPECT_EQ(RouteEngine(large).AnswerAllCriteria("(0,0)", "(70,0)").routeCount, 32767);
}

TEST(FastEngine, NetworksWhoseFiguresDoNotAddUpWalkByWalkAreNotCompiled) {
  const std::vector<std::pair<const char*, std::vector<FixtureEntry>>> cases = {
      {"a step of 0 metres", {{1, "A{}(0,0)0|1", 0}, {1, "B{}(10,0)0|0", 0}}},
      {"a step of 0 minutes", {{1, "A{}(0,0)100|0", 0}, {1, "B{}(10,0)0|0", 0}}},
      {"the same key twice in a row", {{1, "A{}(0,0)100|1", 0}, {1, "A{}(0,0)0|0", 0}}},
      {"an entry without |", {{1, "A{}(0,0)100", 0}, {1, "B{}(10,0)0|0", 0}}},
      {"a link code naming no list", {{1, "A{}(0,0)100|1", 7}, {1, "B{}(10,0)0|0", 0}}},
      {"minutes that could wrap", {{1, "A{}(0,0)100|6000", 0}, {1, "B{}(10,0)0|0", 0}}},
  };
  for (const auto& [what, entries] : cases) {
    EXPECT_FALSE(FastRouteEngine::Compile(NetworkModel(MakeLines(entries))).has_value()) << what;
  }
}

}  // namespace
}  // namespace velquon
