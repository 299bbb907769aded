// Build time and cost: what a unit type costs a builder, the mix of x1, x2
// and x4 turns that finishes a job soonest within a budget, and the per-turn
// re-planning of a builder's first queue entry.
// Rules of this module:
// - Work and costs are counted in materials. A builder's rate P is the "prod"
//   of its maximum values: the work of one x1 turn. x2 does 2P of work for 4P
//   materials, x4 does 4P for 12P.
// - A rate of 0 or less plans nothing: build_cost skips the rounding and
//   plan_build_step refuses the builder.
// - No state of its own; results go to the queue entries and to the builder's
//   materials need and next need.
#pragma once

#include <cstdint>

// A structure's materials come from its domain; it plans as if it had these.
constexpr int32_t factory_budget = 1000;

struct build_cost_rec {
  int32_t have = 0;  // materials the builder can use
  int32_t cost = 0;  // materials the type costs it
};

struct speed_plan {
  int32_t turns = 0;
  int32_t cost = 0;
  int32_t used_speed = 0;  // 1, 2 or 4; 0 when nothing is planned
  int32_t progress = 0;    // work done in the current turn
};

// The speed slot of a speed value: 1 -> 1, 2 -> 2, 4 -> 3, anything else 0.
int32_t speed_slot(int32_t speed);

// What type costs this builder (base + clan bonus + upgrades, rounded up to a
// multiple of the rate) and what it has: a mobile builder its own materials,
// a structure its domain's available materials. Zeros when either is missing.
build_cost_rec build_cost(int32_t builder, int32_t type);

// The plan of a job of work W with budget B at rate P (see the comment at the
// top). one_turn plans a single turn at the given speed. Zero plan when P < 1
// or B < P.
speed_plan speed_mix(int32_t speed, int32_t work, int32_t budget, int32_t rate, bool reverse,
                     bool one_turn);

// Re-plans the builder's first queue entry for this turn and the next; false
// when the builder is missing, has no queue or no rate, or is a structure that
// cannot keep its planned speed.
bool plan_build_step(int32_t builder);

// Build speeds a player may choose: 1, 2 or 4 (times the normal rate).
inline bool valid_build_speed(int32_t s) { return s == 1 || s == 2 || s == 4; }
