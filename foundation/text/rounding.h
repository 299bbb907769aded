// Real-to-integer conversions used by every rule: rounding goes half to even,
// truncation toward zero. NaN gives 0 and values beyond the range saturate, so
// data can never make a conversion undefined.
#pragma once

#include <cstdint>

int64_t round_even(double x);
int64_t trunc_zero(double x);
// The same, saturated to the 32-bit range.
int32_t round_even32(double x);
int32_t trunc_zero32(double x);
