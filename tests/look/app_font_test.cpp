// The program's fonts: both compiled-in faces hold every character of the committed list and of
// every station name, and each control of the window draws its texts in them alone, so that no
// installed font stands in for a single letter.

#include "look/app_font.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QRawFont>
#include <QResource>
#include <QTest>
#include <QTextLayout>

#include "engine/result_text.h"
#include "engine/route_engine.h"
#include "network/built_in_network.h"
#include "network/network_model.h"
#include "window/flow/qt_text.h"
#include "window/metro_window.h"
#include "window/platform/start_up.h"

using velquon::MetroWindow;

namespace {

// The characters listed in look/fonts/characters.txt (lines starting with "#" are notes).
std::set<char32_t> ListedCharacters() {
  QFile file(QStringLiteral(VELQUON_FONT_CHARACTERS));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  std::set<char32_t> listed;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n'));
    if (line.startsWith(QLatin1Char('#'))) continue;
    for (const char32_t c : line.toUcs4()) listed.insert(c);
  }
  return listed;
}

// The family of every face the text is drawn in with this font, line by line as a label lays it
// out (a line break is no letter).
QStringList FacesDrawing(const QString& text, const QFont& font) {
  QStringList faces;
  for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    QTextLayout layout(line, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      if (!faces.contains(run.rawFont().familyName())) faces.append(run.rawFont().familyName());
    }
  }
  return faces;
}

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { window_ = std::make_unique<MetroWindow>(); }
  void cleanupTestCase() { window_.reset(); }

  void facesHoldEveryCharacter_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::newRow("sans") << QStringLiteral(":/fonts/VelquonSans-Regular.otf")
                          << QStringLiteral("Velquon Sans");
    QTest::newRow("serif") << QStringLiteral(":/fonts/VelquonSerif-Bold.otf")
                           << QStringLiteral("Velquon Serif");
  }

  void facesHoldEveryCharacter() {
    QFETCH(QString, file);
    QFETCH(QString, family);
    const QResource resource(file);
    QVERIFY2(resource.isValid(), qPrintable(file + QStringLiteral(" is not compiled in")));
    const QRawFont face(resource.uncompressedData(), 12);
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), family);

    std::set<char32_t> wanted = ListedCharacters();
    QVERIFY2(wanted.size() > 300, "characters.txt is missing or nearly empty");
    const velquon::NetworkModel network(velquon::BuiltInNetwork());
    for (const velquon::Station& station : network.Stations()) {
      for (const char32_t c : velquon::FromUtf8(station.name).toUcs4()) wanted.insert(c);
    }
    QString missing;
    for (const char32_t c : wanted) {
      if (!face.supportsCharacter(c)) missing += QString::fromUcs4(&c, 1);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(family + QStringLiteral(" lacks: ") + missing));
  }

  // Each control with the texts it shows: its own caption, every station's name, result texts
  // with the airport's note and with two-digit figures.
  void controlsDrawOnlyInTheProgramFaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("family");
    for (const char* name : {"optMilage", "optInterchange", "optStation", "optMinute"}) {
      const auto* button = window_->findChild<QRadioButton*>(QString::fromLatin1(name));
      QVERIFY(button != nullptr);
      QTest::newRow(name) << QString::fromLatin1(name) << QStringList{button->text()}
                          << QStringLiteral("Velquon Sans");
    }
    const velquon::NetworkModel network(velquon::BuiltInNetwork());
    QStringList names;
    for (const velquon::Station& station : network.Stations()) names.append(velquon::FromUtf8(station.name));
    QTest::newRow("lblToolTip") << QStringLiteral("lblToolTip") << names << QStringLiteral("Velquon Sans");

    const velquon::RouteEngine engine(network);
    QStringList results;
    for (const auto& [start, destination] :
         {std::pair{"机场南", "番禺广场"}, std::pair{"魁奇路", "金洲"}, std::pair{"西场", "小北"}}) {
      const velquon::StationId from = network.FindByName(start)->id;
      const velquon::StationId to = network.FindByName(destination)->id;
      for (const velquon::RouteCriterion criterion : velquon::kAllCriteria) {
        results.append(velquon::FromUtf8(
            velquon::BuildResultText(network.Fare(), engine.Answer(from, to, criterion).choice, from, to)));
      }
    }
    QTest::newRow("lblTip") << QStringLiteral("lblTip") << results << QStringLiteral("Velquon Serif");
  }

  void controlsDrawOnlyInTheProgramFaces() {
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    QFETCH(QString, family);
    const auto* widget = window_->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    for (const QString& text : texts) {
      const QStringList faces = FacesDrawing(text, widget->font());
      QVERIFY2(faces == QStringList{family},
               qPrintable(text + QStringLiteral(" is drawn in ") + faces.join(", ")));
    }
  }

  // Sized to its text as a query sizes it, no line of the result covers a dark pixel of the map:
  // no station's name and no station. (The label's transparent box may: its lower right corner,
  // beside the short last lines, reaches into the name of 西场.) The airport's note makes the
  // widest first line, which ends just left of 白云文化广场.
  void resultKeepsOffTheMapNames_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("destination");
    QTest::newRow("airport") << QStringLiteral("机场南") << QStringLiteral("番禺广场");
    QTest::newRow("longest ride") << QStringLiteral("魁奇路") << QStringLiteral("金洲");
  }

  void resultKeepsOffTheMapNames() {
    QFETCH(QString, start);
    QFETCH(QString, destination);
    const velquon::NetworkModel network(velquon::BuiltInNetwork());
    const velquon::RouteEngine engine(network);
    const velquon::StationId from = network.FindByName(start.toStdString())->id;
    const velquon::StationId to = network.FindByName(destination.toStdString())->id;
    auto* tip = window_->findChild<QLabel*>(QStringLiteral("lblTip"));
    QVERIFY(tip != nullptr);
    const QImage map(QStringLiteral(":/map.png"));
    QVERIFY(!map.isNull());
    for (const velquon::RouteCriterion criterion : velquon::kAllCriteria) {
      const QString text = velquon::FromUtf8(
          velquon::BuildResultText(network.Fare(), engine.Answer(from, to, criterion).choice, from, to));
      tip->setText(text);
      tip->adjustSize();
      const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
      const int pitch = tip->height() / static_cast<int>(lines.size());
      for (int i = 0; i < lines.size(); ++i) {
        const int width = static_cast<int>(std::ceil(QFontMetricsF(tip->font()).horizontalAdvance(lines[i])));
        const QRect line(tip->x(), tip->y() + i * pitch, width, pitch);
        for (int y = line.top(); y <= line.bottom(); ++y) {
          for (int x = line.left(); x <= line.right(); ++x) {
            const QColor pixel = map.pixelColor(x, y);
            QVERIFY2(
                std::max({pixel.red(), pixel.green(), pixel.blue()}) >= 110,
                qPrintable(
                    QStringLiteral("%1 runs into the map's ink at (%2,%3)").arg(lines[i]).arg(x).arg(y)));
          }
        }
      }
    }
  }

  // A message box has no parent to take a font from: the application's font is the program's.
  void messagesDrawInTheInterfaceFace() {
    for (const double ratio : {1.0, 1.5}) {
      const QString message = velquon::ScreenTooSmallMessage(QSize(1118, 840), ratio);
      const QStringList faces = FacesDrawing(message, QApplication::font());
      QVERIFY2(faces == QStringList{QStringLiteral("Velquon Sans")}, qPrintable(faces.join(", ")));
    }
  }

 private:
  std::unique_ptr<MetroWindow> window_;
};

QTEST_MAIN(FontsTest)
#include "app_font_test.moc"
