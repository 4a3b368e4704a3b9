// Fare values in a network file: each amount is checked at its key with the reason that holds,
// and each good one gives its fare line, in the network's currency, in Chinese and in English.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/result_text.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

// Two stations 500 m apart; FARE stands for the lines of [fare], from line 7.
constexpr std::string_view kNetwork = R"(format = 1
name = "Fares"
[map]
width = 100
height = 100
[fare]
FARE
[[station]]
id = "a"
name = "A"
position = [10, 10]
[[station]]
id = "b"
name = "B"
position = [20, 10]
[[line]]
id = "1"
name = "Line 1"
colour = "#ff0000"
stops = [["a", 500, 1], ["b"]]
)";

std::string WithFare(std::string_view fare) {
  std::string text(kNetwork);
  text.replace(text.find("FARE"), 4, fare);
  return text;
}

// The words of the English translation that the fare line uses.
ResultWords English() {
  // fare is used for amounts in yuan, and fareInCurrency for other currencies, where %1 already
  // includes the symbol or code. The language decides how that symbol is written: $2.90 in
  // English, US$2.90 in Chinese. The words not set here do not matter, as FareLine cuts off the
  // lines they would appear in.
  ResultWords words;
  words.language = "en";
  words.fare = "Fare: %1 yuan";
  words.fareInCurrency = "Fare: %1";
  return words;
}

// Takes the fare line through the model and the result text without searching for a route: the 500
// m between the two stations are set by hand, and the rest of the choice keeps its defaults. The
// fare is the first line of the text, so everything from the first carriage return on is dropped.
// The network must hold the stations "a" and "b".
std::string FareLine(const NetworkDescription& network, const ResultWords& words) {
  const NetworkModel model(network);
  RouteChoice choice;
  choice.shortestMetres = 500;
  const std::string text =
      BuildResultText(model.Fare(), choice, model.FindByFileId("a")->id, model.FindByFileId("b")->id, words);
  return text.substr(0, text.find('\r'));
}

struct GoodFare {
  const char* fare;
  const char* chinese;
  const char* english;
};

TEST(FareValues, EachGivesItsFareLineInBothLanguages) {
  const GoodFare cases[] = {
      {"kind = \"flat\"\nflat-yuan = 2", "票价： 2 元", "Fare: 2 yuan"},
      {"kind = \"flat\"\nflat-yuan = 2.5", "票价： 2.50 元", "Fare: 2.50 yuan"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-amount = 2.90", "票价： US$2.90", "Fare: $2.90"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-amount = 3", "票价： US$3", "Fare: $3"},
      {"kind = \"flat\"\ncurrency = \"EUR\"\nflat-amount = 1.9", "票价： €1.90", "Fare: €1.90"},
      {"kind = \"flat\"\ncurrency = \"JPY\"\nflat-amount = 170", "票价： JP¥170", "Fare: ¥170"},
      // Without a symbol of its own the code stands, as the language spaces it.
      {"kind = \"flat\"\ncurrency = \"CHF\"\nflat-amount = 3.4", "票价： CHF\u00a03.40",
       "Fare: CHF\u00a03.40"},
      {"kind = \"flat\"\ncurrency = \"KWD\"\nflat-amount = 0.25", "票价： KWD\u00a00.250",
       "Fare: KWD\u00a00.250"},
      // The largest amount, written whole: past any 16-bit fare.
      {"kind = \"flat\"\nflat-yuan = 10000000", "票价： 10000000 元", "Fare: 10000000 yuan"},
      // A discount may take the whole fare, and no more.
      {"kind = \"flat\"\nflat-yuan = 2\n[[fare.discount]]\nbetween = [\"a\", \"b\"]\nyuan = 2", "票价： 0 元",
       "Fare: 0 yuan"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-amount = 2.75\n[[fare.surcharge]]\nstations = [\"b\"]\n"
       "amount = 0.5\nnote = \" (airport)\"",
       "票价： US$3.25 (airport)", "Fare: $3.25 (airport)"},
      // Beyond the last band a whole unit of the currency more for each step: 1.25 + 4 dollars.
      {"kind = \"distance\"\ncurrency = \"USD\"\nbands = [{ below-metres = 100, amount = 1.25 }]\n"
       "beyond-bands-amount = 1.25\nstep-metres = 100",
       "票价： US$5.25", "Fare: $5.25"},
  };
  for (const GoodFare& c : cases) {
    const auto read = ParseNetworkFile(WithFare(c.fare), "fares.toml");
    // The error is taken from the variant only when the assertion fails, so std::get does not
    // throw for a file that was read.
    ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << c.fare << "\n"
                                                                  << ErrorLine(std::get<LoadError>(read));
    const auto& network = std::get<NetworkDescription>(read);
    EXPECT_EQ(FareLine(network, DefaultResultWords()), c.chinese) << c.fare;
    EXPECT_EQ(FareLine(network, English()), c.english) << c.fare;
    // Written and read again, the fare is the same.
    const auto again = ParseNetworkFile(WriteNetworkFile(network), "written.toml");
    ASSERT_TRUE(std::holds_alternative<NetworkDescription>(again)) << ErrorLine(std::get<LoadError>(again));
    // Compares the fare rules themselves and not the printed line, so a value that the writer
    // changed would show even where this one trip costs the same.
    EXPECT_EQ(std::get<NetworkDescription>(again).fare, network.fare) << c.fare;
  }
}

struct BadFare {
  const char* fare;
  const char* error;
};

// The position is that of the value, not of the key's name: in flat-yuan = -1 on the second fare
// line the value stands at 8:13. A missing amount has no place of its own, so the error points to
// the heading [fare] at 6:1. Some refusals need more than one value: a discount is measured
// against the lowest fare, and the fare beyond the bands against the last band.
TEST(FareValues, EachBadOneIsRefusedAtItsKeyWithItsReason) {
  const BadFare cases[] = {
      {"kind = \"flat\"\nflat-yuan = 2147483647",
       "fares.toml:8:13: flat-yuan must not be more than 10000000"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-amount = 1e30",
       "fares.toml:9:15: flat-amount must not be more than 10000000"},
      {"kind = \"flat\"\nflat-yuan = -1", "fares.toml:8:13: flat-yuan must not be less than 0"},
      {"kind = \"flat\"\nflat-yuan = nan", "fares.toml:8:13: flat-yuan must be a number"},
      {"kind = \"flat\"\nflat-yuan = -inf", "fares.toml:8:13: flat-yuan must be a number"},
      {"kind = \"flat\"\nflat-yuan = \"2\"", "fares.toml:8:13: flat-yuan must be a number"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-amount = 2.905",
       "fares.toml:9:15: flat-amount has more than 2 decimals"},
      {"kind = \"flat\"\ncurrency = \"JPY\"\nflat-amount = 170.5",
       "fares.toml:9:15: flat-amount must be whole in this currency"},
      {"kind = \"flat\"\ncurrency = \"USD\"\nflat-yuan = 2",
       "fares.toml:9:13: \"flat-yuan\" is in yuan, and this fare is in USD: write \"flat-amount\""},
      {"kind = \"flat\"\nflat-amount = 2\nflat-yuan = 2",
       "fares.toml:9:13: give \"flat-amount\" or \"flat-yuan\", not both"},
      {"kind = \"flat\"", "fares.toml:6:1: a flat fare needs \"flat-amount\""},
      {"kind = \"flat\"\ncurrency = \"XYZ\"\nflat-amount = 2",
       "fares.toml:8:12: currency \"XYZ\" is not an ISO 4217 currency code"},
      {"kind = \"flat\"\ncurrency = \"usd\"\nflat-amount = 2",
       "fares.toml:8:12: currency \"usd\" is not an ISO 4217 currency code"},
      {"kind = \"flat\"\nflat-yuan = 2\n[[fare.surcharge]]\nstations = [\"b\"]\nyuan = -5",
       "fares.toml:11:8: yuan must not be less than 0"},
      {"kind = \"flat\"\nflat-yuan = 2\n[[fare.discount]]\nbetween = [\"a\", \"b\"]\nyuan = 50",
       "fares.toml:11:8: a discount of 50 CNY is more than the lowest fare, 2 CNY: no fare may fall below 0"},
      {"kind = \"distance\"\nbands = [{ below-metres = 100, yuan = 1e30 }]\nbeyond-bands-yuan = 2\n"
       "step-metres = 100",
       "fares.toml:8:39: yuan must not be more than 10000000"},
      {"kind = \"distance\"\nbands = [{ below-metres = 100, yuan = 3 }]\nbeyond-bands-yuan = 2\n"
       "step-metres = 100",
       "fares.toml:9:21: the fare beyond the last band must be no less than the last band's"},
  };
  for (const BadFare& c : cases) {
    const auto read = ParseNetworkFile(WithFare(c.fare), "fares.toml");
    // Stops at a bad value that was accepted, since taking the error out of a variant that holds a
    // network would throw.
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << c.fare;
    // The whole line must match, so a change to a message, a line or a column shows here.
    EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), c.error) << c.fare;
  }
}

}  // namespace
}  // namespace velquon
