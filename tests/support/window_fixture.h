#pragma once
// One window for an in-process window test (Qt Test, offscreen): made on a network (the built-in
// one, a description, or a network file's text), shown and waited for until its first frame is
// exposed; clicked on the map by window point or by station name; its result read back. The
// window's parts stay reachable through access() (metro_window_test_access.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QPoint>
#include <QString>
#include <QTest>
#include <QWindow>

#include "language/program_language.h"
#include "network/built_in_network.h"
#include "network/network_description.h"
#include "tests/support/inline_network.h"
#include "tests/window/metro_window_test_access.h"
#include "window/metro_window.h"

namespace velquon::testing {

class WindowFixture {
 public:
  // The window on the network, replacing any open one; false when it is never exposed.
  [[nodiscard]] bool open(const NetworkDescription& network = BuiltInNetwork(),
                          std::optional<Language> language = std::nullopt, double mapScale = 1.0) {
    window_.reset();
    window_ = std::make_unique<MetroWindow>(mapScale, network, language);
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
  }
  [[nodiscard]] bool openToml(std::string_view toml, std::optional<Language> language = std::nullopt) {
    return open(NetworkFromToml(toml), language);
  }
  void close() { window_.reset(); }

  [[nodiscard]] MetroWindow& window() const { return *window_; }
  [[nodiscard]] QWindow* handle() const { return window_->windowHandle(); }
  [[nodiscard]] MetroWindowTestAccess access() const { return MetroWindowTestAccess(*window_); }

  // The window point over the station of that name, through the map's transform.
  [[nodiscard]] QPoint pointOf(std::string_view name) const {
    const Station* station = access().network().FindByName(std::string(name));
    if (station == nullptr) qFatal("no station is named %s", std::string(name).c_str());
    const MapStage* stage = access().stage();
    return stage->mapTo(window_.get(), stage->Transform().ToScreenPixel(QPointF(station->x, station->y)));
  }

  void clickAt(QPoint p, Qt::MouseButton button = Qt::LeftButton) const {
    QTest::mouseClick(handle(), button, {}, p);
  }
  void clickStation(std::string_view name) const { clickAt(pointOf(name)); }

  // A start and a destination clicked; returns once the result is on the map.
  void query(QPoint from, QPoint to) const {
    clickAt(from);
    clickAt(to);
    QVERIFY(access().waitForQuery());
  }
  void query(std::string_view from, std::string_view to) const { query(pointOf(from), pointOf(to)); }

  // What the result label says.
  [[nodiscard]] QString result() const { return access().resultLabel()->text(); }

 private:
  std::unique_ptr<MetroWindow> window_;
};

}  // namespace velquon::testing
