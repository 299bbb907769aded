#include "frontend/ui/input/key_tables.h"

#include "frontend/graphics/program_events.h"

bool key_mods_match(key_mods mods, uint32_t flags) {
  const bool shift = flags & kf_shift, alt = flags & kf_alt, ctrl = flags & kf_ctrl;
  switch (mods) {
    case key_mods::any: return true;
    case key_mods::bare: return flags == 0;
    case key_mods::shift: return shift;
    case key_mods::no_shift: return !shift;
    case key_mods::alt: return alt;
    case key_mods::no_alt: return !alt;
    case key_mods::ctrl: return ctrl;
    case key_mods::ctrl_shift: return ctrl && shift;
    case key_mods::ctrl_no_alt: return ctrl && !alt;
    case key_mods::alt_shift: return alt && shift;
  }
  return false;
}

bool run_key_table(std::span<const key_row> rows, int32_t key, uint32_t flags) {
  for (const key_row& r : rows) {
    if (key < r.first || key > r.last || !key_mods_match(r.mods, flags)) continue;
    r.act(key, flags);
    return true;
  }
  return false;
}
