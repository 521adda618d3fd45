#pragma once
// The rounding of the page map and the view context: halves go away from
// zero, 0 stays 0. Values beyond the int range saturate instead of
// overflowing the conversion.
#include <climits>
#include <cmath>

namespace framont {

inline int Round(double x) {
  const double r = x > 0 ? x + 0.5 : x - 0.5;
  if (std::isnan(r)) return 0;
  if (r >= double(INT_MAX)) return INT_MAX;
  if (r <= double(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);  // truncation toward zero
}

// Truncation toward zero with the same saturation.
inline int Trunc(double x) {
  if (std::isnan(x)) return 0;
  if (x >= double(INT_MAX)) return INT_MAX;
  if (x <= double(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}

}  // namespace framont
