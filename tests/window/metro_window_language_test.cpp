// The window in the network's language: an English network's window speaks English (the
// criteria's buttons, the result text, the itinerary, the menu, what screen readers hear), the
// same network with Chinese chosen speaks Chinese, and a closed window takes its translator along.

#include <optional>

#include <QAction>
#include <QtTest>

#include "engine/criteria.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"
#include "window/panels/itinerary_panel.h"

using velquon::Language;
using velquon::MetroWindowTestAccess;

namespace {

// Two lines that cross at Central, clear of the controls at the top left.
constexpr std::string_view kNetwork = R"(format = 1
name = "Riverside"
language = "en"
[map]
width = 988
height = 701
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "north"
name = "North Gate"
position = [600, 150]
[[station]]
id = "central"
name = "Central"
position = [600, 400]
[[station]]
id = "south"
name = "South Pier"
position = [600, 650]
[[station]]
id = "west"
name = "West End"
position = [300, 400]
[[station]]
id = "market"
name = "Market"
position = [450, 400]
[[station]]
id = "east"
name = "East Park"
position = [900, 400]
[[line]]
id = "red"
name = "Red Line"
colour = "#d03030"
stops = [["north", 1300, 3], ["central", 1300, 3], ["south"]]
[[line]]
id = "blue"
name = "Blue Line"
colour = "#3050d0"
stops = [["west", 900, 2], ["market", 900, 2], ["central", 1800, 4], ["east"]]
)";

// About 269 pixels from West End at (300, 400), the nearest station, so a click here picks none.
const QPoint kEmptyMap(200, 650);

// The text is parsed anew on each call, so InDollars() can change its copy without affecting the
// other tests.
velquon::NetworkDescription English() {
  return velquon::testing::NetworkFromToml(kNetwork, "riverside.toml");
}

// The same network with a fare in dollars and cents.
velquon::NetworkDescription InDollars() {
  velquon::NetworkDescription network = English();
  network.fare.currency = "USD";
  // The amount is in cents: 290 reads as $2.90 in the test below.
  network.fare.flatAmount = 290;
  return network;
}

}  // namespace

// The tests share one fixture but not one window: each opens its own through open(), because the
// language is settled at opening.
class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after every test function, failed ones included, so no window or translator
  // reaches the next test. Some tests have already closed the window themselves, so close() has to
  // bear a second call.
  void cleanup() { fixture_.close(); }

  void anEnglishNetworkSpeaksEnglish() {
    // With no language chosen, the network's own `language = "en"` decides.
    open(std::nullopt);
    QCOMPARE(access().optMilage()->text(), QStringLiteral("Shortest distance"));
    QCOMPARE(access().optInterchange()->text(), QStringLiteral("Fewest transfers"));
    QCOMPARE(access().optStation()->text(), QStringLiteral("Fewest stops"));
    QCOMPARE(access().optMinute()->text(), QStringLiteral("Quickest (approx.)"));
    // A caption longer than the button's Chinese one widens the button to show it whole.
    for (QRadioButton* button : {access().optMilage(), access().optMinute()})
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    QCOMPARE(access().stage()->accessibleName(), QStringLiteral("Network map"));
    QCOMPARE(access().find<QAction>("actCopy")->text(), QStringLiteral("Copy"));
    QCOMPARE(access().find<QAction>("actSwap")->text(), QStringLiteral("Swap Start and Destination"));

    // The ride is West End, Market, Central, then South Pier: 900 + 900 + 1300 = 3100 m, shown as
    // 3.1 km, and 2 + 2 + 3 = 7 minutes, with nothing added for the change. The stops in between
    // are Market and Central.
    fixture_.query("West End", "South Pier");
    QCOMPARE(
        fixture_.result(),
        QStringLiteral("Fare: 2 yuan\r\n\r\nDistance: about 3.1 km\r\nTime: about 7 min (approximate)\r\n\r\n"
                       "Transfers: 1\r\nStops in between: 2"));
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    // A direction is named by the line's last stop, East Park, though the rider leaves at Central.
    // The "2 stops" count Market and Central, while the passing row leaves out the station where
    // the rider gets off.
    QCOMPARE(itinerary()->Rows(),
             QStringList({"Blue Line towards East Park", "  Board at West End, get off at Central, 2 stops",
                          "  Passing Market", "Change at Central", "Red Line towards South Pier",
                          "  Board at Central, get off at South Pier, 1 stop", "Fare: 2 yuan",
                          "Distance: about 3.1 km", "Time: about 7 min (approximate)"}));
  }

  void chineseChosenOnAnEnglishNetwork() {
    open(Language::Chinese);
    QCOMPARE(access().optMilage()->text(), QString::fromUtf8(velquon::kCriteria[0].caption));
    // The Chinese caption leaves the button at 81 pixels wide; only a longer caption widens it.
    QCOMPARE(access().optMilage()->geometry(), QRect(15, 15, 81, 21));
    fixture_.query("West End", "South Pier");
    QVERIFY2(fixture_.result().startsWith(QStringLiteral("票价： 2 元\r\n\r\n里程： 约 3.1 公里")),
             qPrintable(fixture_.result()));
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    // Only the wording is translated: line and station names stay as the network gives them.
    QCOMPARE(itinerary()->Rows().mid(0, 4),
             QStringList({"Blue Line 往East Park方向", "  West End 上车，Central 下车，2 站", "  经过 Market",
                          "在 Central 换乘"}));
  }

  void aFareInDollarsReadsInEitherLanguage() {
    // Each expected line includes its line break, so the prefix check covers the whole fare line
    // and not just its beginning.
    for (const auto& [language, line] :
         {std::pair{std::optional<Language>(), QStringLiteral("Fare: $2.90\r\n")},
          std::pair{std::optional(Language::Chinese), QStringLiteral("票价： US$2.90\r\n")}}) {
      open(language, InDollars());
      fixture_.query("West End", "South Pier");
      QVERIFY2(fixture_.result().startsWith(line), qPrintable(fixture_.result()));
      fixture_.close();
    }
  }

  void aClosedWindowTakesItsWordsAlong() {
    open(std::nullopt);
    // This check gives the last one its meaning: translate() returns the source text when no
    // installed translator knows it, so without a window that had spoken English the final
    // comparison would prove nothing.
    QCOMPARE(QCoreApplication::translate("velquon::RiderActions", "复制"), QStringLiteral("Copy"));
    fixture_.close();
    QCOMPARE(QCoreApplication::translate("velquon::RiderActions", "复制"), QStringLiteral("复制"));
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  velquon::ItineraryPanel* itinerary() { return access().find<velquon::ItineraryPanel>("fraItinerary"); }
  void open(std::optional<Language> language, const velquon::NetworkDescription& network = English()) {
    QVERIFY(fixture_.open(network, language));
    // The pause belongs to the window's drawing, so it is set again after each opening; 1 ms keeps
    // the queries short.
    access().setLegPause(1);
    fixture_.clickAt(kEmptyMap);
  }

  velquon::testing::WindowFixture fixture_;
};

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(LanguageTest)
#include "metro_window_language_test.moc"
