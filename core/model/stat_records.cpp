/*
 * Treats the record as a row of numbers by walking one table of member pointers. A statistic left
 * out of the table would be ignored by the test and stay 0 in sums and differences.
 */
#include "core/model/stat_records.h"

#include <cstdint>

namespace {

// The record's values in field order.
int16_t parstyp::*const fields[] = {
    &parstyp::speed, &parstyp::hits, &parstyp::armor, &parstyp::attack,
    &parstyp::shots, &parstyp::fuel, &parstyp::range, &parstyp::scan,
    &parstyp::cost,  &parstyp::ammo, &parstyp::area,  &parstyp::prod,
};

}  // namespace

bool Testpars(const parstyp& a) {
  for (auto f : fields)
    if (a.*f != 0) return true;
  return false;
}

void Clearpars(parstyp& a) { a = parstyp{}; }

parstyp Addpars(const parstyp& a, const parstyp& b) {
  parstyp r;
  // Added as int, then cut to 16 bits: 32767 + 1 gives -32768.
  for (auto f : fields) r.*f = static_cast<int16_t>(a.*f + b.*f);
  return r;
}

parstyp Subpars(const parstyp& a, const parstyp& b) {
  parstyp r;
  for (auto f : fields) r.*f = static_cast<int16_t>(a.*f - b.*f);
  return r;
}
