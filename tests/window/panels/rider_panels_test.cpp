// Finding a station by name, the itinerary and copy, driven by real keys on the window: the
// ranking of the search's list, Enter taking the start and then the destination as clicks do,
// Escape, the busy state, the itinerary's rows for a few routes and where the panel lies, the
// clipboard, the accessible names and the Tab order.

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextLayout>
#include <QtTest>

#include "engine/result_text.h"
#include "engine/route_engine.h"
#include "engine/route_stations.h"
#include "network/station_search.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"
#include "window/panels/itinerary_panel.h"
#include "window/panels/station_search_field.h"

using velquon::MapPhase;
using velquon::MetroWindowTestAccess;

namespace {

const QPoint kEmptyMap(600, 650);  // no station near, no panel over it

QStringList Lines(const char* text) {
  return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

}  // namespace

class RiderPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fixture_.open());
    fixture_.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture_.window()));
  }
  void init() {
    access().setLegPause(1);
    access().optMilage()->setChecked(true);
    // Back to idle on a clean map, the field closed.
    QTest::mouseMove(fixture_.handle(), kEmptyMap);
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, kEmptyMap);
    if (!Absent(field()) && field()->isVisible()) QTest::keyClick(field(), Qt::Key_Escape);
    QCOMPARE(access().state().phase, MapPhase::Idle);
  }
  void cleanupTestCase() { fixture_.close(); }

  // Neither the field nor the itinerary is made before the rider first asks for it.
  void closedByDefault() {
    QVERIFY(Absent(field()));
    QVERIFY(Absent(panel()));
    QVERIFY(!action("actItinerary")->isChecked());
  }

  // Best match first; ties in station order.
  void ranking_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("full pinyin") << "xichang" << QStringList{"西场"};
    QTest::newRow("initials, two stations") << "xc" << QStringList{"西场", "西村"};
    QTest::newRow("initials of four") << "tyxl" << QStringList{"体育西路"};
    QTest::newRow("any case, spaces") << "Xi Chang" << QStringList{"西场"};
    QTest::newRow("pinyin begun") << "xiaob" << QStringList{"小北"};
    QTest::newRow("exact name before its longer names") << "体育西路" << QStringList{"体育西路"};
    QTest::newRow("name begun, then a part of a name") << "五山" << QStringList{"五山"};
    QTest::newRow("a part of a name") << "客运" << QStringList{"天河客运站"};
    QTest::newRow("nothing") << "qqq" << QStringList{};
  }
  void ranking() {
    QFETCH(QString, typed);
    QFETCH(QStringList, first);
    openField();
    type(typed);
    const QStringList listed = listedNames();
    QCOMPARE(listed.mid(0, static_cast<int>(first.size())), first);
    QCOMPARE(list()->isVisible(), !first.isEmpty());
  }

  // A text that names no station says so, and lists the stations velquon-route would offer for it;
  // one like no name at all lists none.
  void nothingFoundSaysSo_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("closest");
    // As velquon-route's "closest names" for them.
    QTest::newRow("pinyin mistyped") << "xichagn"
                                     << "没有找到车站，相近的车站：" << QStringList{"西场", "西村", "机场南"};
    QTest::newRow("a name mistyped") << "西厂"
                                     << "没有找到车站，相近的车站：" << QStringList{"西朗", "西场", "西村"};
    QTest::newRow("like no name") << "qqq"
                                  << "没有找到车站" << QStringList{};
  }
  void nothingFoundSaysSo() {
    QFETCH(QString, typed);
    QFETCH(QString, note);
    QFETCH(QStringList, closest);
    openField();
    type(typed);
    QCOMPARE(search().Note(), note);
    QVERIFY(access().find<QLabel>("lblSearchNote")->isVisible());
    QCOMPARE(listedNames(), closest);
    QCOMPARE(list()->isVisible(), !closest.isEmpty());
    std::vector<std::string> offered;
    for (const velquon::Station* station :
         velquon::FindClosestStations(access().network(), typed.toStdString()).stations)
      offered.push_back(station->name);
    QCOMPARE(static_cast<std::size_t>(list()->count()), offered.size());
    if (closest.isEmpty()) return;
    // The list lies below the note, and Enter takes the first of it.
    QVERIFY(list()->geometry().top() > access().find<QLabel>("lblSearchNote")->geometry().bottom());
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(search().Note().isEmpty());
  }

  // The placeholder names what the field wants: the start, then the destination; taking the start
  // again drops it, and the field says so.
  void fieldSaysWhatItWants() {
    openField();
    QVERIFY(field()->placeholderText().startsWith(QStringLiteral("起点")));
    type(QStringLiteral("xichang"));
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(field()->placeholderText().startsWith(QStringLiteral("终点")));
    QVERIFY(search().Note().isEmpty());
    type(QStringLiteral("xichang"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::Idle);
    QVERIFY(field()->isVisible());
    QCOMPARE(search().Note(), QStringLiteral("已取消起点西场，请重新选择起点"));
    QVERIFY(field()->placeholderText().startsWith(QStringLiteral("起点")));
    type(QStringLiteral("x"));  // the word goes with the next text
    QVERIFY(search().Note().isEmpty());
    // A start chosen on the map while the field is open changes what it asks for too.
    QTest::keyClick(field(), Qt::Key_Escape);
    const QPoint xiChang(310, 300);
    QTest::mouseMove(fixture_.handle(), xiChang);
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, xiChang);
    openField();
    QVERIFY(field()->placeholderText().startsWith(QStringLiteral("终点")));
  }

  // The start of the name first, then names that hold it further in: 西朗 ... before 体育西路.
  void namePrefixBeforeSubstring() {
    openField();
    type(QStringLiteral("西"));
    const QStringList listed = listedNames();
    const auto firstInside = std::find_if(listed.begin(), listed.end(),
                                          [](const QString& name) { return !name.startsWith("西"); });
    QVERIFY(firstInside != listed.end());
    QVERIFY(
        std::all_of(firstInside, listed.end(), [](const QString& name) { return !name.startsWith("西"); }));
    QVERIFY(listed.contains("体育西路"));
  }

  // Enter takes the start, the field stays open and empty; Enter again takes the destination,
  // the field closes and the route is drawn with its result, as clicks do.
  void enterTakesStartThenDestination() {
    openField();
    type(QStringLiteral("xichang"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    const velquon::Station& xiChang = *access().network().FindByName("西场");
    QCOMPARE(access().state().start, xiChang.id);
    QVERIFY(access().startRing()->isVisible());
    QCOMPARE(access().startRing()->Left() + access().startRing()->MapWidth() / 2.0, double(xiChang.x));
    QVERIFY(field()->isVisible());
    QVERIFY(field()->hasFocus());
    QVERIFY(field()->text().isEmpty());

    // Down moves the highlight: xc lists 西场 then 西村; the second is taken.
    type(QStringLiteral("xc"));
    QTest::keyClick(field(), Qt::Key_Down);
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::Drawing);
    QVERIFY(field()->isHidden());
    QVERIFY(access().waitForQuery());
    QCOMPARE(access().state().phase, MapPhase::ShowingRoute);
    QCOMPARE(access().state().lastAnswer->destination, access().network().FindByName("西村")->id);
    QVERIFY(access().resultLabel()->isVisible());
  }

  // Escape in the field closes it and nothing else: the start stays selected.
  void escapeClosesTheFieldOnly() {
    openField();
    type(QStringLiteral("xiaobei"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(field()->isHidden());
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(access().startRing()->isVisible());
  }

  // While busy the rider's keys do nothing: Ctrl+F opens no field, typing reaches no field.
  void busySwallowsKeys() {
    access().setBusy(true);
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Absent(field()) || field()->isHidden());
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(Absent(panel()) || panel()->isHidden());
    access().setBusy(false);
    openField();
    access().setBusy(true);
    QTest::keyClick(fixture_.handle(), Qt::Key_X);
    QTest::keyClick(fixture_.handle(), Qt::Key_C);
    QTest::keyClick(fixture_.handle(), Qt::Key_Return);
    QVERIFY(field()->text().isEmpty());
    QCOMPARE(access().state().phase, MapPhase::Drawing);
    access().setBusy(false);
  }

  // The route written out: legs, changes, the figures of the result text.
  void itineraryRows_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one line") << "xichang"
                              << "xiaobei"
                              << Lines(
                                     "5号线 往文冲方向\n"
                                     "  西场 上车，小北 下车，3 站\n"
                                     "  经过 西村、广州火车站\n"
                                     "票价： 3 元\n"
                                     "里程： 约 4.6 公里\n"
                                     "用时： 约 7 分钟（仅供参考）");
    QTest::newRow("two changes")
        << "xilang"
        << "baiyundadaobei"
        << Lines(
               "1号线 往广州东站方向\n"
               "  西朗 上车，公园前 下车，8 站\n"
               "  经过 坑口、花地湾、芳村、黄沙、长寿路、陈家祠、西门口\n"
               "在 公园前 换乘\n"
               "2号线 往嘉禾望岗方向\n"
               "  公园前 上车，嘉禾望岗 下车，11 站\n"
               "  经过 "
               "纪念堂、越秀公园、广州火车站、三元里、飞翔公园、白云公园、白云文化广场、萧岗、江夏、黄边\n"
               "在 嘉禾望岗 换乘\n"
               "3号线（机场南—体育西路） 往体育西路方向\n"
               "  嘉禾望岗 上车，白云大道北 下车，1 站\n"
               "票价： 6 元\n"
               "里程： 约 24.7 公里\n"
               "用时： 约 43 分钟（仅供参考）");
    QTest::newRow("between the services of line 3")
        << "jichangnan"
        << "panyuguangchang"
        << Lines(
               "3号线（机场南—体育西路） 往体育西路方向\n"
               "  机场南 上车，体育西路 下车，12 站\n"
               "  经过 "
               "人和、龙归、嘉禾望岗、白云大道北、永泰、同和、京溪南方医院、梅花园、燕塘、广州东站、林和西\n"
               "在 体育西路 换乘\n"
               "3号线（天河客运站—番禺广场） 往番禺广场方向\n"
               "  体育西路 上车，番禺广场 下车，10 站\n"
               "  经过 珠江新城、赤岗塔、客村、大塘、沥滘、厦滘、大石、汉溪长隆、市桥\n"
               "票价： 16 元（含进出机场加收的 5 元）\n"
               "里程： 约 57.7 公里\n"
               "用时： 约 60 分钟（仅供参考）");
  }
  void itineraryRows() {
    QFETCH(QString, start);
    QFETCH(QString, destination);
    QFETCH(QStringList, rows);
    query(start, destination);
    QCOMPARE(panelRows(), rows);
  }

  // Ctrl+I opens and closes the panel; it lies inside the window and no station of the route is
  // under it: tall beside a route that passes none of the stations it would cover, short (over
  // no station at all) beside one that does.
  void panelPlace_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("tall");
    QTest::newRow("far from it") << "xilang"
                                 << "baiyundadaobei" << true;
    QTest::newRow("through 五山") << "tianhekeyunzhan"
                                  << "xiaobei" << false;
    QTest::newRow("to 车陂") << "xichang"
                             << "chebei" << false;
  }
  void panelPlace() {
    QFETCH(QString, start);
    QFETCH(QString, destination);
    QFETCH(bool, tall);
    query(start, destination);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(panel()->isVisible());
    QVERIFY(action("actItinerary")->isChecked());
    QVERIFY(fixture_.window().rect().contains(panel()->geometry()));
    const QRectF place = QRectF(panel()->geometry());  // at scale 1, map pixels
    QCOMPARE(place, tall ? velquon::ItineraryPanel::kTallPlace : velquon::ItineraryPanel::kPlace);
    const double r = velquon::ItineraryPanel::kDotRadius;
    for (const velquon::StationId id :
         velquon::RouteStations(access().network(), access().state().lastAnswer->legs)) {
      const velquon::Station& station = access().network().At(id);
      QVERIFY2(!place.intersects(QRectF(station.x - r, station.y - r, 2 * r, 2 * r)), station.name.c_str());
    }
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(panel()->isHidden());
  }

  // The short place has no station under it at all, so no route is ever hidden by it.
  void shortPlaceCoversNoStation() {
    const QRectF place = velquon::ItineraryPanel::kPlace;
    const double r = velquon::ItineraryPanel::kDotRadius;
    for (const velquon::Station& station : access().network().Stations()) {
      QVERIFY2(!place.intersects(QRectF(station.x - r, station.y - r, 2 * r, 2 * r)), station.name.c_str());
    }
  }

  // The panel empties when the route goes, says there is none, and takes the place over no
  // station: left open after Escape or a click off the stations it hides none.
  void panelEmptiesWithTheRoute_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("a click off the stations") << false;
    QTest::newRow("Escape") << true;
  }
  void panelEmptiesWithTheRoute() {
    QFETCH(bool, byEscape);
    query("xilang", "baiyundadaobei");  // beside the tall place
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(QRectF(panel()->geometry()), velquon::ItineraryPanel::kTallPlace);
    QVERIFY(!panelRows().isEmpty());
    QVERIFY(access().find<QLabel>("lblNoRoute")->isHidden());
    if (byEscape) {
      QTest::keyClick(fixture_.handle(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, kEmptyMap);
    }
    QVERIFY(panelRows().isEmpty());
    QVERIFY(panel()->isVisible());
    QCOMPARE(QRectF(panel()->geometry()).topLeft(), velquon::ItineraryPanel::kPlace.topLeft());
    QVERIFY(velquon::ItineraryPanel::kPlace.contains(QRectF(panel()->geometry())));
    QVERIFY(access().find<QLabel>("lblNoRoute")->isVisible());
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(panel()->isHidden());
  }

  // A station the tall panel lies over still takes the pointer: its name shows, and a click
  // there selects it as a click on the open map would.
  void stationUnderThePanelTakesTheClick() {
    query("xilang", "baiyundadaobei");
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    const velquon::Station& hidden = *access().network().FindByName("天河客运站");
    const QPoint at(hidden.x, hidden.y);
    QVERIFY(panel()->geometry().contains(at));
    QTest::mouseMove(fixture_.handle(), at);
    QCOMPARE(access().state().underPointer, hidden.id);
    QVERIFY(access().toolTipPanel()->isVisible());
    QCOMPARE(access().toolTipText()->text(), QString::fromStdString(hidden.name));
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, at);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QCOMPARE(access().state().start, hidden.id);
    // Off the station, the panel's own again; the hover has let the station go.
    QTest::mouseMove(fixture_.handle(), panel()->geometry().topLeft() + QPoint(60, 60));
    QVERIFY(!access().state().underPointer.valid());
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
  }

  // No station name is broken across lines: each row laid out as the list lays it out, at every
  // width from narrow to wide, breaks between names and words only. The joiners that hold a
  // name together take no room.
  void namesAreNeverBroken() {
    query("xilang", "baiyundadaobei");  // the row of stations passed on line 2 wraps
    QStringList names;
    for (const velquon::Station& station : access().network().Stations())
      names << QString::fromStdString(station.name);
    const QStringList plain = itinerary()->Rows();
    const QFontMetricsF metrics(itineraryList()->font());
    QCOMPARE(plain.size(), itineraryList()->count());
    for (int row = 0; row < itineraryList()->count(); ++row) {
      const QString shown = itineraryList()->item(row)->text();
      QCOMPARE(QString(shown).remove(QChar(0x2060)), plain.at(row));
      QCOMPARE(metrics.horizontalAdvance(shown), metrics.horizontalAdvance(plain.at(row)));
      for (int width = 60; width <= 320; width += 4) {
        QTextLayout layout(shown, itineraryList()->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(width);
        }
        layout.endLayout();
        for (int i = 1; i < layout.lineCount(); ++i) {
          // The break, counted in the row as written.
          const int at =
              static_cast<int>(QStringView(shown).left(layout.lineAt(i).textStart()).count(QChar(0x2060)));
          const int plainAt = layout.lineAt(i).textStart() - at;
          for (const QString& name : names) {
            for (qsizetype from = plain.at(row).indexOf(name); from >= 0;
                 from = plain.at(row).indexOf(name, from + 1)) {
              QVERIFY2(
                  plainAt <= from || plainAt >= from + name.size(),
                  qPrintable(
                      QStringLiteral("%1 broken at width %2 in %3").arg(name).arg(width).arg(plain.at(row))));
            }
          }
        }
      }
    }
  }

  // Ctrl+C: the result text and the ride, "\n" line ends.
  void copy() {
    query("xichang", "xiaobei");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(fixture_.handle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("票价： 3 元\n\n里程： 约 4.6 公里\n用时： 约 7 分钟（仅供参考）\n\n"
                               "换乘： 0 次\n中途站： 2 个\n\n"
                               "5号线 往文冲方向\n  西场 上车，小北 下车，3 站\n  经过 西村、广州火车站\n"));
  }

  void accessibleNames() {
    openField();
    QTest::keyClick(field(), Qt::Key_Escape);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!field()->accessibleName().isEmpty());
    QVERIFY(!field()->accessibleDescription().isEmpty());
    QVERIFY(!itineraryList()->accessibleName().isEmpty());
    query("xichang", "xiaobei");
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(itineraryList());
    QVERIFY(rows != nullptr);
    QCOMPARE(rows->childCount(), itineraryList()->count());
    QCOMPARE(rows->child(1)->text(QAccessible::Name), panelRows().at(1));
  }

  // Swap and Copy act on a route shown: with none, or while one is drawn, they are disabled, in the
  // menu as for their keys.
  void commandsWithoutARouteAreDisabled() {
    QAction* swap = action("actSwap");
    QAction* copy = action("actCopy");
    QVERIFY(!swap->isEnabled());
    QVERIFY(!copy->isEnabled());
    openField();
    type(QStringLiteral("xichang"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(!swap->isEnabled());
    QVERIFY(!copy->isEnabled());
    type(QStringLiteral("xiaobei"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(access().state().phase, MapPhase::Drawing);
    QVERIFY(!swap->isEnabled());
    QVERIFY(!copy->isEnabled());
    QVERIFY(access().waitForQuery());
    QVERIFY(swap->isEnabled());
    QVERIFY(copy->isEnabled());
    QTest::keyClick(fixture_.handle(), Qt::Key_Escape);
    QVERIFY(!swap->isEnabled());
    QVERIFY(!copy->isEnabled());
  }

  // A closed field keeps nothing that was typed or pasted into it, not even to undo; and it takes
  // no more than the longest name a rider could type.
  void closedFieldKeepsNoText() {
    openField();
    QGuiApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
    QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
    // Room for any station's pinyin with a space between every two letters, and little more.
    std::size_t longest = 0;
    for (const velquon::Station& station : access().network().Stations())
      longest = std::max(longest, station.pinyin.size());
    QCOMPARE(field()->text().size(), field()->maxLength());
    QCOMPARE(field()->maxLength(), 2 * static_cast<int>(longest));
    QTest::keyClick(field(), Qt::Key_Escape);
    openField();
    QVERIFY(!field()->isUndoAvailable());
    QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(field()->text().isEmpty());
  }

  // Tab goes from the option buttons to the field and on to the itinerary's rows.
  void tabOrder() {
    query("xichang", "xiaobei");
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    openField();
    access().optMinute()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fixture_.handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field());
    QTest::keyClick(fixture_.handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), itineraryList());
    // The rows show they have the keyboard: the panel's border thick, in the highlight colour.
    QCOMPARE(panel()->foregroundRole(), QPalette::Highlight);
    QCOMPARE(static_cast<QFrame*>(panel())->lineWidth(), 2);
    QTest::keyClick(fixture_.handle(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != itineraryList());
    QCOMPARE(panel()->foregroundRole(), QPalette::WindowText);
    QCOMPARE(static_cast<QFrame*>(panel())->lineWidth(), 1);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  static bool Absent(const QObject* control) { return control == nullptr; }
  QLineEdit* field() { return access().find<QLineEdit>("txtFindStation"); }
  QListWidget* list() { return access().find<QListWidget>("lstFoundStations"); }
  velquon::StationSearchField& search() {
    return *fixture_.window().findChild<velquon::StationSearchField*>();
  }
  QWidget* panel() { return access().find<QWidget>("fraItinerary"); }
  QListWidget* itineraryList() { return access().find<QListWidget>("lstItinerary"); }
  velquon::ItineraryPanel* itinerary() { return access().find<velquon::ItineraryPanel>("fraItinerary"); }
  QAction* action(const char* name) { return access().find<QAction>(name); }

  void openField() {
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field()->isVisible());
    QVERIFY(field()->hasFocus());
  }
  // Typed into the field: letters as keys, Chinese as an input method commits it.
  void type(const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(field(), c.toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field(), &press);
      }
    }
  }
  QStringList listedNames() {
    QStringList names;
    for (int i = 0; i < list()->count(); ++i) names << list()->item(i)->text();
    return names;
  }
  // The panel is made when first opened, with the route drawn before it.
  QStringList panelRows() {
    if (Absent(itinerary())) {
      QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
      QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    }
    return itinerary()->Rows();
  }
  // Both stations typed into the field, each taken with Enter; returns once the route is drawn.
  void query(const QString& start, const QString& destination) {
    openField();
    type(start);
    QTest::keyClick(field(), Qt::Key_Return);
    type(destination);
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(access().waitForQuery());
    QCOMPARE(access().state().phase, MapPhase::ShowingRoute);
  }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(RiderPanelsTest)
#include "rider_panels_test.moc"
