#include "network/gtfs/feed_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquon::gtfs {

namespace {

constexpr double kEarthRadiusMetres = 6371008.8;  // the mean radius (IUGG)

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double GreatCircleMetres(LatLon a, LatLon b) {
  // The haversine form stays exact for the short hops of a metro, where the cosine form loses
  // its digits.
  const double dLat = Radians(b.lat - a.lat);
  const double dLon = Radians(b.lon - a.lon);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(Radians(a.lat)) *
                                                                 std::cos(Radians(b.lat)) *
                                                                 std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

double MetresPerDegree() {
  return kEarthRadiusMetres * std::numbers::pi / 180.0;
}

}  // namespace velquon::gtfs
