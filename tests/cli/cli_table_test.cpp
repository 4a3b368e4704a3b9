// velquon-route --table in-process: one row per ordered pair of distinct stations and criterion.
// Its first eleven columns hold the answers: each is held against digests of the table as the
// reference engine printed it, so a change names the column and the criterion it is in; the
// criterion column, which named the criteria Milage, Minute, Interchange and Station then, names
// them by their --by words now. The names of the two stations and the lines ridden follow.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "engine/criteria.h"
#include "tests/support/network_fixture.h"

namespace velquon::cli {
namespace {

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', begin)) {
    fields.push_back(row.substr(begin, tab - begin));
    begin = tab + 1;
  }
  fields.push_back(row.substr(begin));
  return fields;
}

// FNV-1a over each value and a newline after it.
struct Digest {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  void Add(const std::string& field) {
    for (const char c : field + '\n') {
      value ^= static_cast<unsigned char>(c);
      value *= 0x100000001b3ULL;
    }
  }
};

constexpr std::size_t kCriterionColumn = 2;
constexpr std::size_t kAnswerColumns = 11;

struct ColumnDigests {
  const char* column;
  std::array<std::uint64_t, kCriterionCount> byCriterion;  // over that criterion's rows, in kCriteria order
};

// Every answer column but the criterion's, from the table the reference engine printed.
const std::vector<ColumnDigests> kExpected{
    {"start", {0xa27fa18648e35f7bULL, 0xa27fa18648e35f7bULL, 0xa27fa18648e35f7bULL, 0xa27fa18648e35f7bULL}},
    {"dest", {0xf9cd0a645aca41e1ULL, 0xf9cd0a645aca41e1ULL, 0xf9cd0a645aca41e1ULL, 0xf9cd0a645aca41e1ULL}},
    {"criterion", {}},
    {"routes", {0x1a2d12539cdc0ec2ULL, 0x1a2d12539cdc0ec2ULL, 0x1a2d12539cdc0ec2ULL, 0x1a2d12539cdc0ec2ULL}},
    {"shortest_metres",
     {0xe302a90895a98367ULL, 0xe302a90895a98367ULL, 0xe302a90895a98367ULL, 0xe302a90895a98367ULL}},
    {"metres", {0xe302a90895a98367ULL, 0x3efbbdcf2e561d57ULL, 0xcfd593e6adb9abf1ULL, 0xc6ce6efc91945e95ULL}},
    {"minutes", {0x57b9bc1c751cad0bULL, 0x8fd9d34bba3b1955ULL, 0xad8ae9c25e9803c3ULL, 0xe208937ac846d855ULL}},
    {"transfers",
     {0x75dcf4746498e43dULL, 0x74c6ae66396d7529ULL, 0x311d72d0c97a3599ULL, 0xe51479273420b54dULL}},
    {"stops", {0x479c663f46f23cf9ULL, 0xc919baac37a775c3ULL, 0xe00bcd1beae2cab9ULL, 0x6c1e966a97a8d4abULL}},
    {"fare", {0x79a51ad0c22bcbf3ULL, 0x79a51ad0c22bcbf3ULL, 0x79a51ad0c22bcbf3ULL, 0x79a51ad0c22bcbf3ULL}},
    {"path", {0xa5436098a8878f2bULL, 0x5b046c515b0ad6efULL, 0x8ed190d48c935f2bULL, 0x233b6a4d6f2b2877ULL}},
};

// The criterion column's old names and its words now, in table order.
constexpr std::array<std::pair<std::string_view, std::string_view>, kCriterionCount> kRenamed{{
    {"Milage", "distance"},
    {"Minute", "time"},
    {"Interchange", "transfers"},
    {"Station", "stops"},
}};

TEST(CliTable, HasOneRowPerOrderedPairAndCriterionWithTheReferenceAnswers) {
  const testing::Outcome run = testing::RunRoute({"--table"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header,
            "start\tdest\tcriterion\troutes\tshortest_metres\tmetres\tminutes\ttransfers\tstops\tfare\tpath\t"
            "start_name\tdest_name\tlines");

  // start, dest, criterion -> routes .. fare, as far as the tariff and choice examples fix them.
  const std::map<std::string, std::string> known{
      {"(310,300)\t(440,250)\tdistance",
       "165\t4650\t4650\t7\t0\t2\t3\t(310,300)(340,270)(390,250)(440,250)\t西场\t小北\t5号线"},
      {"(500,20)\t(580,340)\tdistance", "32050\t32050\t34\t0\t11\t13\t"},
      {"(300,510)\t(530,110)\tdistance", "24653\t24653\t43\t2\t19\t6\t"},
      {"(530,110)\t(300,510)\tdistance", "24653\t24653\t43\t2\t19\t6\t"},
      {"(300,510)\t(580,260)\tdistance", "452\t17482\t17482\t33\t1\t14\t5\t"},
      {"(300,510)\t(580,260)\ttransfers", "452\t17482\t18030\t34\t0\t14\t5\t"},
      {"(30,660)\t(940,660)\tdistance", "31\t85485\t85485\t123\t4\t45\t14\t"},
      {"(30,660)\t(940,660)\ttime", "31\t85485\t85485\t123\t4\t45\t14\t"},
      {"(30,660)\t(940,660)\ttransfers", "31\t85485\t86042\t123\t3\t44\t14\t"},
      {"(30,660)\t(940,660)\tstops", "\t魁奇路\t金洲\t城际线,1号线,5号线,4号线"},
      {"(640,340)\t(580,300)\tdistance", "\t石牌桥\t林和西\t3号线,3号线"},
  };
  std::size_t knownSeen = 0;
  std::vector<std::array<Digest, kCriterionCount>> digests(kExpected.size());
  std::set<std::string> pairs;
  std::size_t rows = 0;
  for (std::string row; std::getline(lines, row); ++rows) {
    const std::vector<std::string> f = Fields(row);
    ASSERT_EQ(f.size(), kAnswerColumns + 3) << row;
    const std::size_t criterion = rows % kCriterionCount;
    ASSERT_EQ(kCriteria[criterion].name, kRenamed[criterion].first);
    ASSERT_EQ(f[kCriterionColumn], kRenamed[criterion].second) << row;
    ASSERT_EQ(f[kAnswerColumns], velquon::testing::Model().FindByKey(f[0])->name) << row;
    ASSERT_EQ(f[kAnswerColumns + 1], velquon::testing::Model().FindByKey(f[1])->name) << row;
    ASSERT_FALSE(f[kAnswerColumns + 2].empty()) << row;
    if (criterion == 0) {
      EXPECT_NE(f[0], f[1]) << row;
      EXPECT_TRUE(pairs.insert(f[0] + "\t" + f[1]).second) << row;
    }
    for (std::size_t column = 0; column < kAnswerColumns; ++column) digests[column][criterion].Add(f[column]);
    const auto expected = known.find(f[0] + "\t" + f[1] + "\t" + f[2]);
    if (expected != known.end()) {
      ++knownSeen;
      EXPECT_NE(row.find(expected->second), std::string::npos) << row << "\nexpected " << expected->second;
    }
  }
  EXPECT_EQ(rows, 60024U);
  EXPECT_EQ(pairs.size(), 15006U);
  EXPECT_EQ(knownSeen, known.size());
  for (std::size_t column = 0; column < kExpected.size(); ++column) {
    if (column == kCriterionColumn) continue;
    for (std::size_t criterion = 0; criterion < kCriterionCount; ++criterion) {
      EXPECT_EQ(digests[column][criterion].value, kExpected[column].byCriterion[criterion])
          << "column " << kExpected[column].column << " under " << kCriteria[criterion].word;
    }
  }
}

}  // namespace
}  // namespace velquon::cli
