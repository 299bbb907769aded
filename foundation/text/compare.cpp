/*
 * Stateless helpers that pick a larger or smaller value, test points against boxes and build small
 * records.
 */
#include "foundation/text/compare.h"

// A NaN in either argument makes the comparison false, so b comes back: (NaN, 1) gives 1, but (1,
// NaN) gives NaN.
double larger_real(double a, double b) { return a > b ? a : b; }
int32_t larger_int(int32_t a, int32_t b) { return a > b ? a : b; }
double smaller_real(double a, double b) { return a < b ? a : b; }
int32_t smaller_int(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t largest_int3(int32_t a, int32_t b, int32_t c) { return larger_int(larger_int(a, b), c); }

bool in_box(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// A negative w or h accepts nothing: left 5 with w -1 would need 5 <= x <= 4.
bool in_rect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  // The far edges are summed in 64 bits so boxes near the integer limits cannot overflow.
  return left <= x && x <= int64_t{left} + w && top <= y && y <= int64_t{top} + h;
}

int32_t sign_real(double x) { return x < 0 ? -1 : 1; }
int32_t sign_int(int32_t x) { return (x > 0) - (x < 0); }
int_pair make_int_pair(int32_t a, int32_t b) { return int_pair{a, b}; }
real_triple make_real_triple(double a, double b, double c) { return real_triple{a, b, c}; }
