// Times as seconds since 1970-01-01. A date-time is a double counting days
// since 1899-12-30, its fraction the time of day; conversions keep the zone
// of their input.
#pragma once

#include <cstdint>
#include <string>

// Round((dt - 25569) * 86400), half to even: seconds since 1970 in dt's zone.
int64_t datetime_to_unix(double dt);
// The current time in seconds since 1970 UTC; only the standard zone bias is
// applied, never the daylight-saving one.
int64_t unix_time_utc();
// The current local time as "yymmdd_hh-nn-ss-zzz" (always 19 characters).
std::string timestamp_str();
