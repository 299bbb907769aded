#include "foundation/text/rounding.h"

#include <cmath>
#include <limits>

namespace {

template <class T>
T saturate(double x) {
  if (std::isnan(x)) return 0;
  // The bounds are exact powers of two in double, so the comparisons are exact.
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double hi = -lo;
  if (x < lo) return std::numeric_limits<T>::min();
  if (x >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(x);
}

double half_even(double x) {
  // Independent of the floating-point rounding mode.
  double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

}  // namespace

int64_t round_even(double x) { return saturate<int64_t>(half_even(x)); }
int64_t trunc_zero(double x) { return saturate<int64_t>(std::trunc(x)); }
int32_t round_even32(double x) { return saturate<int32_t>(half_even(x)); }
int32_t trunc_zero32(double x) { return saturate<int32_t>(std::trunc(x)); }
