/*
 * Marks evenly spaced source pixels as dropped in zoom_keep, then derives the counts, source
 * positions and steps from it. Each call starts from the identity, so nothing of an earlier zoom
 * remains.
 */
#include "frontend/graphics/zoom_tables.h"

#include "foundation/text/rounding.h"

uint8_t zoom_keep[zoom_table_size];
int32_t zoom_step[zoom_table_size];
int32_t zoom_count[zoom_table_size];
int32_t zoom_source[zoom_table_size];

namespace {

void identity() {
  for (int i = 0; i < zoom_table_size; ++i) {
    zoom_keep[i] = 1;
    zoom_step[i] = 1;
    zoom_count[i] = i;
    zoom_source[i] = i;
  }
}

}  // namespace

void BuildZoomTables(double zoom) {
  identity();
  if (!(zoom > 1.01)) return;
  int64_t d = round_even(1000.0 / zoom);
  int64_t n = 1000 - d;
  if (n <= 0) return;
  // At zoom 2, n is 500 and step 2: pixels 2, 4 up to 998 are dropped, and zoom_source[2] becomes
  // 3.
  double step = 1000.0 / static_cast<double>(n);
  double s = 0;
  for (int64_t k = 0; k <= n; ++k) {
    s += step;
    int64_t at = round_even(s);
    if (s < 1000 && at < 1000) zoom_keep[at] = 0;
  }
  zoom_count[0] = 0;
  zoom_source[0] = 0;
  int32_t g = 0;
  for (int m = 0; m <= 998; ++m) {
    g += zoom_keep[m];
    zoom_count[m + 1] = g;
    zoom_source[g] = m + 2 - zoom_keep[m + 1];
  }
  int32_t run = 1, k = 0;
  for (int m = 1; m < zoom_table_size; ++m) {
    if (zoom_keep[m] == 0) {
      ++run;
    } else {
      zoom_step[k++] = run;
      run = 1;
    }
  }
}
