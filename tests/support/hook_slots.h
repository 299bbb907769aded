// The core's hook record seen as a row of procedure pointers, for the tests
// that compare an installed record with its defaults slot by slot.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "core/model/hooks.h"

using hook_slot = void (*)();
constexpr size_t hook_slot_count = sizeof(kv_hooks) / sizeof(hook_slot);
static_assert(sizeof(kv_hooks) == hook_slot_count * sizeof(hook_slot), "kv_hooks holds procedure pointers only");

inline std::array<hook_slot, hook_slot_count> hook_slots(const kv_hooks& h) {
  std::array<hook_slot, hook_slot_count> s;
  std::memcpy(s.data(), &h, sizeof h);
  return s;
}
