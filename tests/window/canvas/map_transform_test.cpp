// The map at a scale other than 1: the window is the map's size through the transform, the
// pointer reaches the hover and the clicks in map pixels, the sprites stand where the transform
// puts their map places, and the map is painted whole at that size (from the @2x pictures when
// one map pixel needs more than one screen pixel).

#include "window/canvas/map_transform.h"

#include <cmath>

#include <QImage>
#include <QtTest>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

class MapScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QFETCH_GLOBAL(double, scale);
    QVERIFY(fixture_.open(velquon::BuiltInNetwork(), std::nullopt, scale));
    access().setLegPause(1);
  }
  void cleanup() { fixture_.close(); }

  static void initTestCase_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("client");
    QTest::newRow("0.75") << 0.75 << QSize(741, 526);  // 525.75 to the nearest pixel
    QTest::newRow("1.5") << 1.5 << QSize(1482, 1052);  // 1051.5, half to even
  }

  void windowIsTheMapAtItsScale() {
    QFETCH_GLOBAL(QSize, client);
    QCOMPARE(fixture_.window().size(), client);
    QCOMPARE(MetroWindow::ClientSize(transform().Scale()), client);
    QCOMPARE(access().stage()->size(), client);
    QCOMPARE(access().optMinute()->geometry(), transform().ToScreen(QPointF(15, 90), QSize(121, 21)));
    QCOMPARE(access().markerSprites(0)->size(), transform().ToScreen(QSize(28, 28)));
  }

  // Pictures and map: one screen pixel per picture pixel needs the @2x pictures above scale 1.
  void picturesAtTheResolutionTheScaleNeeds() {
    const double ratio = transform().Scale() > 1.0 ? 2.0 : 1.0;
    QCOMPARE(access().hoverDot()->Picture().devicePixelRatio(), ratio);
    const QImage shot = access().stage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage map = QImage(ratio > 1.0 ? QStringLiteral(":/map@2x.png") : QStringLiteral(":/map.png"))
                           .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    // Away from the buttons, the painted map is the map picture at this size, give or take the
    // smoothing.
    qint64 difference = 0;
    qint64 pixels = 0;
    for (int y = shot.height() / 5; y < shot.height(); ++y) {
      for (int x = shot.width() / 5; x < shot.width(); ++x) {
        const QRgb a = shot.pixel(x, y);
        const QRgb b = map.pixel(x, y);
        difference +=
            std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        ++pixels;
      }
    }
    QVERIFY2(difference < pixels * 3 * 4, qPrintable(QString::number(double(difference) / pixels / 3)));
  }

  // The pointer at a station's place on the screen finds it; the dot covers it on the screen.
  void hoverFindsStationsInMapPixels() {
    QTest::mouseMove(fixture_.handle(), transform().ToScreenPixel({305, 514}));  // 西朗, off centre
    QVERIFY(access().hoverDot()->isVisible());
    QCOMPARE(access().network().At(access().state().underPointer).name, std::string("西朗"));
    QCOMPARE(access().hoverDot()->Left(), 291.0);
    QCOMPARE(access().hoverDot()->geometry(), transform().ToScreen(QPointF(291, 501), QSize(18, 18)));
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("西朗"));
    // The box's edge is the map's: 10 map pixels right of the station is off it at any scale.
    QTest::mouseMove(fixture_.handle(), transform().ToScreenPixel({310.5, 510}));
    QVERIFY(access().hoverDot()->isHidden());
  }

  // A query by clicks on the screen draws its sprites at their map places through the transform.
  void queryDrawsInMapPixels() {
    const auto clickAt = [&](QPointF map) {
      const QPoint screen = transform().ToScreenPixel(map);
      QTest::mouseMove(fixture_.handle(), screen);
      QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, screen);
    };
    clickAt({310, 300});  // 西场
    QCOMPARE(access().startRing()->geometry(), transform().ToScreen(QPointF(299, 289), QSize(22, 22)));
    clickAt({440, 250});  // 小北
    QVERIFY(access().waitForQuery());
    const std::vector<velquon::DrawnArrow> arrows = access().arrows();
    QVERIFY(!arrows.empty());
    for (const auto& [name, array] : access().arrowArrays()) {
      for (int i = 1; i <= array->HighestIndex(); ++i) {
        const velquon::Sprite* arrow = array->Element(i);
        QCOMPARE(arrow->geometry(),
                 transform().ToScreen(QPointF(arrow->Left(), arrow->Top()), QSize(20, 20)));
      }
    }
    QCOMPARE(QPointF(access().endSprite()->Left(), access().endSprite()->Top()), QPointF(440 - 15, 250 - 9));
    QCOMPARE(access().endSprite()->pos(), transform().ToScreenPixel({425, 241}));
    QVERIFY(access().resultLabel()->isVisible());
    QCOMPARE(access().resultLabel()->pos(), transform().ToScreenPixel({15, 125}));
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  velquon::MapTransform transform() const {
    QFETCH_GLOBAL(double, scale);
    return velquon::MapTransform(scale);
  }
  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(MapScaleTest)
#include "map_transform_test.moc"
