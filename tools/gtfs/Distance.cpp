/*
 * Approximates the distance on a flat plane laid on the earth around the two stops.
 */
#include "gtfs/Distance.h"

#include <cmath>

namespace trasomat::gtfs {

namespace {

constexpr double kEarthRadiusMeters = 6371000;
constexpr double kDegree = 3.14159265358979323846 / 180;

}  // namespace

double DistanceMeters(const Stop& a, const Stop& b) {
  // An east-west degree shrinks with the cosine of the mean latitude; degrees in radians times the
  // radius give metres.
  const double x = (b.longitude - a.longitude) * kDegree * std::cos((a.latitude + b.latitude) / 2 * kDegree);
  const double y = (b.latitude - a.latitude) * kDegree;
  return std::sqrt(x * x + y * y) * kEarthRadiusMeters;
}

}  // namespace trasomat::gtfs
