// velquon-route --json's answers as docs/json.md gives them: the page's example is the program's
// answer, and a fare in another currency is a decimal amount with its currency named. The answers'
// shape against docs/velquon-route.schema.json is checked by json_schema_test.py.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "service/json_answer.h"
#include "tests/support/network_fixture.h"

namespace velquon::cli {
namespace {

using Json = nlohmann::json;
using service::WriteJsonAnswer;
using testing::Outcome;
using testing::RunRoute;

std::string JsonAnswerText(const Station& start, const Station& destination, RouteCriterion criterion) {
  std::ostringstream out;
  WriteJsonAnswer(out, velquon::testing::Model(),
                  velquon::testing::Engine().Answer(start.id, destination.id, criterion));
  return out.str();
}

// The example on the page that documents the JSON is what the program prints.
TEST(CliJsonAnswer, TheDocumentedExampleIsTheProgramsAnswer) {
  std::ifstream in(VELQUON_JSON_DOC);
  ASSERT_TRUE(in) << VELQUON_JSON_DOC;
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string open = "```json\n";
  const std::size_t begin = page.find(open);
  ASSERT_NE(begin, std::string::npos);
  const std::size_t end = page.find("```", begin + open.size());
  ASSERT_NE(end, std::string::npos);
  const Station& start = *velquon::testing::Model().FindByName("石牌桥");
  const Station& destination = *velquon::testing::Model().FindByName("林和西");
  EXPECT_EQ(page.substr(begin + open.size(), end - begin - open.size()),
            JsonAnswerText(start, destination, RouteCriterion::Distance));
}

// A fare in another currency than the yuan: a decimal amount, and the currency named after it.
TEST(CliJsonAnswer, AFareInDollars) {
  std::ifstream in(std::string(VELQUON_TEST_DATA) + "/walk-between-lines.toml");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string yuan =
      "kind = \"distance\"\nbands = [{ below-metres = 4100, yuan = 2 }, { below-metres = 9000, "
      "yuan = 3 }]\nbeyond-bands-yuan = 4\n";
  ASSERT_NE(text.find(yuan), std::string::npos);
  text.replace(text.find(yuan), yuan.size(),
               "kind = \"distance\"\ncurrency = \"USD\"\nbands = [{ below-metres = 4100, amount = 2.75 }, "
               "{ below-metres = 9000, amount = 3.25 }]\nbeyond-bands-amount = 4\n");
  const std::string file = ::testing::TempDir() + "/walk-between-lines-in-dollars.toml";
  std::ofstream(file) << text;
  const Outcome run = RunRoute({"--network", file, "--json", "Aston", "Firth"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json answer = Json::parse(run.out);
  EXPECT_EQ(answer["fare"], 2.75);  // 4000 m ridden: the first band
  EXPECT_EQ(answer["currency"], "USD");
  EXPECT_EQ(answer["fareParts"]["bandYuan"], 2.75);
}

// A timed answer's times are ISO 8601 with the offset the feed's time zone has on that date.
TEST(CliJsonAnswer, TimedAnswersGiveTheirTimesWithTheDaysOffset) {
  const std::string feed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";
  const Outcome summer =
      RunRoute({"--network", feed, "--json", "--arrive-by", "2027-07-05 09:00", "Alpha", "Charlie"});
  ASSERT_EQ(summer.status, 0) << summer.err;
  const Json answer = Json::parse(summer.out);
  EXPECT_EQ(answer["query"], "arriveBy");
  EXPECT_EQ(answer["asked"], "2027-07-05T09:00:00+02:00");
  EXPECT_EQ(answer["journeys"][0]["arrives"], "2027-07-05T08:57:00+02:00");
}

}  // namespace
}  // namespace velquon::cli
