// The language of velquon-route's answers: the network's (Chinese for the built-in network and for
// a network that names none, English for an English one), or the one --lang chooses. Only the
// texts a rider reads change; the JSON's keys and figures never do.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "engine/criteria.h"
#include "language/answer_words.h"
#include "language/program_language.h"

namespace velquon::cli {
namespace {

using testing::RunRoute;

const std::string kEnglishNetwork = VELQUON_TEST_DATA "/english-network.toml";

TEST(ProgramLanguage, FollowsTheNetworkUnlessChosen) {
  struct Case {
    std::string_view networkTag;
    std::optional<Language> chosen;
    Language spoken;
  };
  const Case cases[] = {
      {"zh-CN", std::nullopt, Language::Chinese},      {"zh", std::nullopt, Language::Chinese},
      {"ZH-hant-TW", std::nullopt, Language::Chinese}, {"", std::nullopt, Language::Chinese},
      {"en", std::nullopt, Language::English},         {"en-US", std::nullopt, Language::English},
      {"fr", std::nullopt, Language::English},         {"und", std::nullopt, Language::English},
      {"en", Language::Chinese, Language::Chinese},    {"zh-CN", Language::English, Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(ChosenLanguage(c.chosen, c.networkTag), c.spoken) << c.networkTag;

  EXPECT_EQ(LanguageNamed("zh"), Language::Chinese);
  EXPECT_EQ(LanguageNamed("zh_CN"), Language::Chinese);
  EXPECT_EQ(LanguageNamed("EN-gb"), Language::English);
  EXPECT_EQ(LanguageNamed("fr"), std::nullopt);
  EXPECT_EQ(LanguageNamed(""), std::nullopt);
}

// The Chinese words are the program's own: byte for byte the sources' texts.
TEST(ProgramLanguage, ChineseWordsAreTheProgramsOwn) {
  const Translation chinese(Language::Chinese);
  EXPECT_EQ(ResultWordsIn(chinese), ResultWords{});
  for (const CriterionFacts& facts : kCriteria)
    EXPECT_EQ(CriterionCaption(chinese, facts.criterion), facts.caption) << facts.word;
}

TEST(CliLanguage, AnEnglishNetworkIsAnsweredInEnglish) {
  const auto run = RunRoute({"--network", kEnglishNetwork, "West End", "South Pier"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Fare: 2 yuan\n\nDistance: about 3.1 km\nTime: about 7 min (approximate)\n\nTransfers: 1\n"
            "Stops in between: 2\n\n"
            "West End (20,150)  Blue Line\nMarket (110,150)  Blue Line\nCentral (200,150)  Blue Line\n"
            "  Change to Red Line\nSouth Pier (200,280)  Red Line\n");
  const auto compared = RunRoute({"--network", kEnglishNetwork, "--compare", "West End", "South Pier"});
  EXPECT_NE(compared.out.find("\nFare: 2 yuan\n"), std::string::npos) << compared.out;
}

// A feed says its language in feed_info.txt: the English network written as a feed and read back
// is answered in English too.
TEST(CliLanguage, AnEnglishFeedIsAnsweredInEnglish) {
  const std::string feed = (std::filesystem::temp_directory_path() / "velquon-english-feed.zip").string();
  ASSERT_EQ(RunRoute({"--network", kEnglishNetwork, "--write-gtfs", feed}).status, 0);
  const auto run = RunRoute({"--network", feed, "West End", "South Pier"});
  std::filesystem::remove(feed);
  // The import places the stations anew on its own map: only their keys differ.
  EXPECT_TRUE(run.out.starts_with("Fare: 2 yuan\n\nDistance: about 3.1 km\n")) << run.out;
  EXPECT_NE(run.out.find("\n  Change to Red Line\n"), std::string::npos) << run.out;
}

TEST(CliLanguage, LangChoosesOverTheNetwork) {
  const auto chinese = RunRoute({"--network", kEnglishNetwork, "--lang", "zh", "West End", "South Pier"});
  EXPECT_EQ(chinese.status, 0) << chinese.err;
  EXPECT_TRUE(chinese.out.starts_with("票价： 2 元\n\n里程： 约 3.1 公里\n")) << chinese.out;
  EXPECT_NE(chinese.out.find("\n  换乘 Red Line\n"), std::string::npos) << chinese.out;

  // The built-in network's answer is the same with --lang zh as without.
  const std::vector<std::string> query{"--routes", "3", "西朗", "白云大道北"};
  std::vector<std::string> inChinese{"--lang", "zh-CN"};
  inChinese.insert(inChinese.end(), query.begin(), query.end());
  EXPECT_EQ(RunRoute(inChinese).out, RunRoute(query).out);

  const auto english = RunRoute({"--lang", "en", "机场南", "体育西路"});
  EXPECT_TRUE(english.out.starts_with("Fare: 13 yuan（含进出机场加收的 5 元）\n")) << english.out;
}

TEST(CliLanguage, JsonKeepsItsKeysAndFiguresInEveryLanguage) {
  for (const std::vector<std::string>& query :
       {std::vector<std::string>{"--json", "西朗", "白云大道北", "--by", "transfers"},
        std::vector<std::string>{"--json", "--network", kEnglishNetwork, "West End", "East Park"}}) {
    std::vector<std::string> inEnglish = query;
    inEnglish.insert(inEnglish.end(), {"--lang", "en"});
    std::vector<std::string> inChinese = query;
    inChinese.insert(inChinese.end(), {"--lang", "zh"});
    nlohmann::ordered_json english = nlohmann::ordered_json::parse(RunRoute(inEnglish).out);
    nlohmann::ordered_json chinese = nlohmann::ordered_json::parse(RunRoute(inChinese).out);
    EXPECT_TRUE(english["resultText"].get<std::string>().starts_with("Fare: "));
    EXPECT_TRUE(chinese["resultText"].get<std::string>().starts_with("票价： "));
    EXPECT_TRUE(english["legs"][0]["direction"].get<std::string>().starts_with("towards "));
    EXPECT_TRUE(chinese["legs"][0]["direction"].get<std::string>().starts_with("往"));
    // The texts for riders are all that differ.
    for (nlohmann::ordered_json* answer : {&english, &chinese}) {
      answer->erase("resultText");
      for (auto& leg : (*answer)["legs"]) leg.erase("direction");
    }
    EXPECT_EQ(english.dump(), chinese.dump());
  }
}

TEST(CliLanguage, CaptionsOfEitherLanguageChooseTheCriterion) {
  for (const std::string by : {"Fewest transfers", "fewest TRANSFERS", "最少换乘", " Fewest transfers "}) {
    EXPECT_EQ(RunRoute({"--json", "西朗", "白云大道北", "--by", by}).out,
              RunRoute({"--json", "西朗", "白云大道北", "--by", "transfers"}).out)
        << by;
  }
  EXPECT_EQ(RunRoute({"--json", "西朗", "白云大道北", "--by", "Quickest"}).out,
            RunRoute({"--json", "西朗", "白云大道北", "--by", "time"}).out);
  const auto unknown = RunRoute({"--network", kEnglishNetwork, "--by", "cheapest", "West End", "Central"});
  EXPECT_EQ(unknown.err,
            "velquon-route: unknown criterion \"cheapest\" for --by (use distance, time, transfers or stops, "
            "in any case, or a caption of the window: Shortest distance, Quickest, Fewest transfers, Fewest "
            "stops)\n");
}

// A walk read in place of a line, in --compare's and --routes' ride and the table's lines, is the
// answer's word for it: "Walk" in English, as the plain answer's "Walk 300 m, 5 min", and 步行 in
// Chinese as ever.
TEST(CliLanguage, AWalkAmongTheLinesIsNamedInTheAnswersLanguage) {
  const std::string walks = VELQUON_TEST_DATA "/walk-between-lines.toml";
  struct Case {
    std::string lang;
    std::string ride;   // the distance row's ride in --compare
    std::string lines;  // the lines column of the table's row from Aston to Firth by distance
  };
  const Case cases[] = {
      {"en", "1号线 → Cross → Walk → Dale → 2号线", "\t1号线,Walk,2号线\n"},
      {"zh", "1号线 → Cross → 步行 → Dale → 2号线", "\t1号线,步行,2号线\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const auto plain = RunRoute({"--network", walks, "--lang", c.lang, "Aston", "Firth"});
    EXPECT_NE(plain.out.find(c.lang == "en" ? "\n  Walk 300 m, 5 min\n" : "\n  步行 300 米，5 分钟\n"),
              std::string::npos)
        << plain.out;
    const auto compared = RunRoute({"--network", walks, "--lang", c.lang, "--compare", "Aston", "Firth"});
    EXPECT_NE(compared.out.find("\ndistance    4.3       13          1      4  " + c.ride + "\n"),
              std::string::npos)
        << compared.out;
    // --routes puts the answer first, walk and all, in the same words.
    const auto ranked = RunRoute({"--network", walks, "--lang", c.lang, "--routes", "20", "Aston", "Firth"});
    EXPECT_EQ(ranked.status, 0);
    EXPECT_NE(ranked.out.find("\n  1   4.3       13          1      4  " + c.ride + "\n"), std::string::npos)
        << ranked.out;
    const auto table = RunRoute({"--network", walks, "--lang", c.lang, "--table"});
    const std::size_t row = table.out.find("(10,10)\t(230,30)\tdistance\t");
    ASSERT_NE(row, std::string::npos);
    const std::string rowText = table.out.substr(row, table.out.find('\n', row) + 1 - row);
    EXPECT_TRUE(rowText.ends_with(c.lines)) << rowText;
  }
}

TEST(CliLanguage, AnUnknownLanguageIsRefused) {
  const auto run = RunRoute({"--lang", "fr", "西场", "小北"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velquon-route: unknown language \"fr\" for --lang (use zh or en)\n");
}

}  // namespace
}  // namespace velquon::cli
