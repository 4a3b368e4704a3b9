// velquon-route --json against its documented schema (docs/velquon-route.schema.json): every answer
// the network can give validates, and documents that break the contract do not.
//
// The schema is checked by the part of JSON Schema json_schema_check.h knows.

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/json_answer.h"
#include "cli_run.h"
#include "json_schema_check.h"
#include "network/utf8_text.h"
#include "network_fixture.h"

namespace velquon::cli {
namespace {

using Json = nlohmann::json;
using testing::Outcome;
using testing::RunRoute;
using velquon::testing::SchemaCheck;

Json LoadSchema() {
  std::ifstream in(VELQUON_JSON_SCHEMA);
  EXPECT_TRUE(in) << VELQUON_JSON_SCHEMA;
  return Json::parse(in);
}

std::string JsonAnswerText(const Station& start, const Station& destination, RouteCriterion criterion) {
  std::ostringstream out;
  WriteJsonAnswer(out, velquon::testing::Model(),
                  AnswerRoute(velquon::testing::Engine(), start, destination, criterion));
  return out.str();
}

// Every ordered pair of distinct stations, each under one criterion in turn: 15006 documents.
TEST(CliJsonSchema, EveryPairsAnswerValidates) {
  SchemaCheck check(LoadSchema());
  std::size_t documents = 0;
  for (const Station& start : velquon::testing::Model().Stations()) {
    for (const Station& destination : velquon::testing::Model().Stations()) {
      if (start.id == destination.id) continue;
      const RouteCriterion criterion = kAllCriteria[documents % kCriterionCount];
      const std::string text = JsonAnswerText(start, destination, criterion);
      const std::vector<std::string> findings = check.Findings(Json::parse(text));
      ASSERT_TRUE(findings.empty()) << findings.front() << "\nin\n" << text;
      ++documents;
    }
  }
  EXPECT_EQ(documents, 15006U);
}

// The example on the page that documents the JSON is what the program prints.
TEST(CliJsonSchema, TheDocumentedExampleIsTheProgramsAnswer) {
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

// The schema is strict enough to say no.
TEST(CliJsonSchema, ABrokenAnswerDoesNotValidate) {
  SchemaCheck check(LoadSchema());
  const Station& start = *velquon::testing::Model().FindByName("石牌桥");
  const Station& destination = *velquon::testing::Model().FindByName("林和西");
  const Json answer = Json::parse(JsonAnswerText(start, destination, RouteCriterion::Distance));
  ASSERT_TRUE(check.Findings(answer).empty());

  const auto broken = [&](const std::string& how, auto change) {
    Json document = answer;
    change(document);
    EXPECT_FALSE(check.Findings(document).empty()) << how;
  };
  broken("criterion by its old name", [](Json& d) { d["criterion"] = "Milage"; });
  broken("no legs", [](Json& d) { d.erase("legs"); });
  broken("a line key kept", [](Json& d) { d["route"][0]["lineKey"] = 300; });
  broken("fare as text", [](Json& d) { d["fareParts"]["totalYuan"] = "2"; });
  broken("a point key without parentheses", [](Json& d) { d["start"]["key"] = "640,340"; });
  broken("CR LF in the result text", [](Json& d) { d["resultText"] = "票价： 2 元\r\n"; });
  broken("a line no rider knows", [](Json& d) { d["legs"][0]["line"] = "3000"; });
  broken("a direction without its word", [](Json& d) { d["legs"][0]["direction"] = "番禺广场"; });
}

// A walk is a leg of its own kind; a walk leg that also names a line is neither kind.
TEST(CliJsonSchema, AnAnswerThatWalksValidates) {
  SchemaCheck check(LoadSchema());
  const Outcome run = RunRoute(
      {"--network", std::string(VELQUON_TEST_DATA) + "/walk-between-lines.toml", "--json", "Aston", "Firth"});
  ASSERT_EQ(run.status, 0) << run.err;
  Json answer = Json::parse(run.out);
  ASSERT_EQ(answer["legs"][1]["kind"], "walk");
  const std::vector<std::string> findings = check.Findings(answer);
  EXPECT_TRUE(findings.empty()) << findings.front();
  answer["legs"][1]["line"] = "Red";
  EXPECT_FALSE(check.Findings(answer).empty());
}

// A fare in another currency than the yuan: a decimal amount, and the currency named after it.
TEST(CliJsonSchema, AnAnswerInDollarsValidates) {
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
  SchemaCheck check(LoadSchema());
  const std::vector<std::string> findings = check.Findings(answer);
  EXPECT_TRUE(findings.empty()) << findings.front();
}

// Each timed query's answer on the small timetable feed validates: a ride, a walk alone, a night
// past midnight, a summer time offset; a time without its offset does not.
TEST(CliJsonSchema, TimedAnswersValidate) {
  SchemaCheck check(LoadSchema());
  const std::string feed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";
  const std::vector<std::vector<std::string>> asks{
      {"--at", "2027-01-04 08:00", "Alpha", "Charlie"},
      {"--at", "2027-01-04 08:00", "Alpha", "Echo"},
      {"--arrive-by", "2027-07-05 09:00", "Alpha", "Charlie"},
      {"--at", "2027-01-04 10:00", "--last", "Alpha", "Bravo"},
      {"--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"}};
  for (const auto& ask : asks) {
    std::vector<std::string> args{"--network", feed, "--json"};
    args.insert(args.end(), ask.begin(), ask.end());
    const Outcome run = RunRoute(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json answer = Json::parse(run.out);
    const std::vector<std::string> findings = check.Findings(answer);
    EXPECT_TRUE(findings.empty()) << ask[1] << ": " << findings.front();
  }
  const Outcome summer =
      RunRoute({"--network", feed, "--json", "--arrive-by", "2027-07-05 09:00", "Alpha", "Charlie"});
  Json answer = Json::parse(summer.out);
  EXPECT_EQ(answer["query"], "arriveBy");
  EXPECT_EQ(answer["asked"], "2027-07-05T09:00:00+02:00");
  EXPECT_EQ(answer["journeys"][0]["arrives"], "2027-07-05T08:57:00+02:00");
  answer["journeys"][0]["arrives"] = "2027-07-05T08:57:00";
  EXPECT_FALSE(check.Findings(answer).empty());
}

}  // namespace
}  // namespace velquon::cli
