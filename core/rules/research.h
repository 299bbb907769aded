// Research and upgrade prices: the research cost curve and the per-turn
// research step, the recount of research centres, the shop's price of one
// step of a stat, and the installation of the start, stop and research hooks.
// Rules of this module:
// - Eight topics t = 0..7 raise attack, shots, range, armor, hits, speed,
//   scan and cost; a research centre's topic field holds t + 1, 0 for none
//   (any other value counts as none).
// - Price factors are the rules' ten divisors (attk, shot, range, armor,
//   hits, speed, scan, cost, ammo, fuel); a factor of 0 or less is refused
//   and its default (16, 16, 8, 32, 32, 16, 8, 8, 32, 8) is used instead.
// - Research levels count tens of percent: level n stands for 10 * n percent.
#pragma once

#include <cstdint>

constexpr int price_factor_count = 10;

// The accumulated cost of research up to v percent in topic t:
// Trunc((1 + v / 100)^7.5 * 256 / factor[t]). 0 for t outside 0..9.
int32_t research_cost(int32_t v, int32_t t);
// research_cost(v + step, t) - research_cost(v, t), step 0 meaning 10;
// -1 when step or v is negative. The next level at level n costs
// research_price(10 * n, t, 0).
int32_t research_price(int32_t v, int32_t t, int32_t step);
// What research at L percent adds to a base value b (kind 7, cost: a
// reduction rounded to step); 0 when L < 1.
int32_t upgrade_bonus(int32_t b, int32_t L, int32_t kind, int32_t step);
// Trunc(x) when step < 1, else x rounded half to even to a multiple of step;
// a result of 0 or less becomes step.
int32_t round_to_step(double x, int32_t step);
// The gain of the research level that reached L.
int32_t research_increment(int32_t b, int32_t L, int32_t kind, int32_t step);
// The shop's step for a stat of base b: 1, 2, 5 or 10.
int32_t upgrade_step(int32_t b);
// (x / b)^7.5 * 64 / factor[k]; 0 when b is 0 or k is outside 0..9.
double shop_cost(double x, double b, int32_t k);
// The price of raising a stat from v by one step (b its base, k its factor
// index, L its topic's research percent, 0 for ammo and fuel); -1 when the
// step is not for sale (1000 or more, or a base of 0 or less).
int32_t upgrade_price(int32_t v, int32_t b, int32_t k, int32_t L);
// The price of every step from `from` up to `to`; 0 when b > from or
// from >= to; -1 when a step is not for sale or the steps pass `to`.
int32_t upgrade_price_range(int32_t b, int32_t from, int32_t to, int32_t L, int32_t k);

// Recounts every player's working and idle research centres and the turns
// left to each topic's next level.
void CalcResearch();
// Player p's research step at the start of his turn: working centres add a
// point to their topic (centres without one are switched off), and each
// topic whose points pay its next level gains one level, raising the
// matching stat of every unit type in p's upgrades.
void research_turn(int32_t p);
