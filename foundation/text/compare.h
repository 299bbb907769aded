// Comparisons, box tests, signs and the small value records built from them.
// Pure functions; both edges of every box count as inside.
#pragma once

#include <cstdint>

struct int_pair {
  int32_t a = 0, b = 0;
};
struct real_triple {
  double a = 0, b = 0, c = 0;
};

// a when a > b, else b.
double larger_real(double a, double b);
int32_t larger_int(int32_t a, int32_t b);
// a when a < b, else b.
double smaller_real(double a, double b);
int32_t smaller_int(int32_t a, int32_t b);
// The largest of the three.
int32_t largest_int3(int32_t a, int32_t b, int32_t c);
// x1 <= x <= x2 and y1 <= y <= y2.
bool in_box(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// left <= x <= left + w and top <= y <= top + h: w + 1 columns, h + 1 rows.
bool in_rect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h);
// -1 for x < 0, else +1 (0 and NaN give +1).
int32_t sign_real(double x);
// -1, 0 or +1.
int32_t sign_int(int32_t x);
// The pair (a, b).
int_pair make_int_pair(int32_t a, int32_t b);
// The triple (a, b, c).
real_triple make_real_triple(double a, double b, double c);
