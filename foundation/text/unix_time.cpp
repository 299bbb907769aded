/*
 * Converts day-count doubles to Unix seconds and builds such a double from the platform's local
 * clock. The UTC time adds the zone bias, as a fraction of a day, before the shared conversion;
 * the timestamp formats the clock's fields directly.
 */
#include "foundation/text/unix_time.h"

#include <cstdio>

#include "foundation/text/rounding.h"
#include "platform/platform.h"

constexpr double unix_epoch_days = 25569.0;  // 1970-01-01 as a date-time
constexpr double seconds_per_day = 86400.0;
constexpr double minutes_per_day = 1440.0;

int64_t datetime_to_unix(double dt) { return round_even((dt - unix_epoch_days) * seconds_per_day); }

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
static int64_t days_from_civil(int64_t y, int m, int d) {
  // January and February count towards the year before, which puts a leap day at the end of the
  // shifted year.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted to get the floor: year
  // -1 gives era -1.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

static double to_datetime(const plat_datetime& t) {
  double day_seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.msec / 1000.0;
  return unix_epoch_days + static_cast<double>(days_from_civil(t.year, t.month, t.day)) +
         day_seconds / seconds_per_day;
}

int64_t unix_time_utc() {
  double local = to_datetime(plat_local_time());
  return datetime_to_unix(local + plat_timezone_bias_minutes() / minutes_per_day);
}

std::string timestamp_str() {
  plat_datetime t = plat_local_time();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d_%02d-%02d-%02d-%03d", t.year % 100, t.month, t.day,
                t.hour, t.minute, t.second, t.msec);
  return buf;
}
