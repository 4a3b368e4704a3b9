#pragma once
// The earth's geometry a feed's coordinates need: distances along the great circle, and the
// flat projection that puts stations on the map.

namespace velquon::gtfs {

struct LatLon {
  double lat = 0;  // degrees
  double lon = 0;
};

// The distance along the great circle, in metres, on a sphere of the earth's mean radius.
[[nodiscard]] double GreatCircleMetres(LatLon a, LatLon b);

// The metres one degree of latitude spans on that sphere.
[[nodiscard]] double MetresPerDegree();

}  // namespace velquon::gtfs
