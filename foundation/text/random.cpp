/*
 * Wraps one generator shared by the whole program; each draw advances it, so a result depends on
 * the seed and on how many draws came before.
 */
#include "foundation/text/random.h"

#include <random>

#include "platform/platform.h"

static std::mt19937 generator;

void random_seed(uint32_t seed) { generator.seed(seed); }

void random_seed_from_clock() { random_seed(plat_tick_ms()); }

uint32_t random_u32() { return static_cast<uint32_t>(generator()); }

int32_t random_below(int32_t n) {
  if (n <= 0) return 0;
  // Scales the output instead of taking a remainder: n = 6 with output 80000000 hex, half the
  // range, gives 3.
  uint64_t product = static_cast<uint64_t>(random_u32()) * static_cast<uint32_t>(n);
  return static_cast<int32_t>(product >> 32);
}
