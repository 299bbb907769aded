// The program's one random source: MT19937, seeded from the millisecond tick
// count at start-up. Tests seed it with fixed values.
#pragma once

#include <cstdint>

void random_seed(uint32_t seed);
// Seeds from the platform's millisecond tick count.
void random_seed_from_clock();
uint32_t random_u32();
// An integer in 0..n-1: the high word of the 64-bit product of a 32-bit output
// and n. 0 for n <= 0 (no output is drawn then).
int32_t random_below(int32_t n);
