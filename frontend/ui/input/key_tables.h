// Key presses as tables: each row names a key or a run of keys, the
// modifiers it wants and what it does; the first row that matches acts.
#pragma once

#include <cstdint>
#include <span>

// What a row asks of the flags. bare: no bit at all, so with the touch
// toolbar on its latched bits count as held.
enum class key_mods : uint8_t { any, bare, shift, no_shift, alt, no_alt, ctrl, ctrl_shift, ctrl_no_alt, alt_shift };

using key_act_proc = void (*)(int32_t key, uint32_t flags);

struct key_row {
  int32_t first, last;  // keys first..last
  key_mods mods;
  key_act_proc act;
};

bool key_mods_match(key_mods mods, uint32_t flags);
// Runs the first matching row; false when none matched.
bool run_key_table(std::span<const key_row> rows, int32_t key, uint32_t flags);
