// Service: one unit reloads, repairs or refuels another from its domain's
// stores, one unit of materials or fuel at a time.
// Rules:
// - The two must not be hostile, and a flying unit serves only a flying one
//   while a grounded or land unit serves only units on the ground.
// - A supplier that is not beside its receiver is sent there first; the
//   service runs on arrival (orders.h).
// - Repair adds hits and costly refuel adds fuel per unit taken, in steps
//   from the receiver's values; a step that data make 0 takes nothing.
// - When the supplier's own stock runs out, the matching input mode ends.
#pragma once

#include <cstdint>

// Service kinds.
constexpr int32_t service_reload = 1;
constexpr int32_t service_repair = 2;
constexpr int32_t service_refuel = 3;

// Whether supplier may serve receiver (a stored receiver included) with the
// kind; for kind 0 or less only whether the two may meet. False for another
// kind or units that do not exist.
bool CanService(int32_t supplier, int32_t receiver, int32_t kind);
// Serves receiver now when the two can exchange resources (or receiver is
// stored), else sends a mobile supplier next to it with the matching order.
void DoService(int32_t kind, int32_t supplier, int32_t receiver);
