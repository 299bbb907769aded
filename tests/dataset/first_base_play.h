// The default unit set's first base played through the core's commands, as
// a player would from a landing: red buys two more rigs, lands on open land,
// puts up workers' quarters, a light vehicle works, a science institute and
// a second generator, starts them and has the works build a scout. Blue
// lands far off and only passes. Shared by the data set's test and the
// generator of the end-to-end case's save.
#pragma once

#include <cstdint>
#include <vector>

// One job of the first base: a builder, the site's top-left cell, the type
// and the free cell it leaves the finished site by.
struct first_base_job {
  int32_t builder;
  int32_t x, y;
  const char* type;
  int32_t exit_x, exit_y;
  int32_t speed;
  bool ordered = false, done = false;
};

// Where a first base stands and how far it is.
struct first_base {
  int32_t landing_x = -1, landing_y = -1;
  int32_t purchases = -1, credits_left = -1;  // red's, after the shop
  std::vector<first_base_job> jobs;
  int32_t factory_turn = -1, research_turn = -1, delivered_turn = -1;
};

// The id of red's first unit of the type on the map (only one at work with
// working_only), or -1.
int32_t first_base_unit(const char* type, bool working_only = false);

// A new game of red and blue on verdane with the new game's credits, played
// through the purchases and both landings up to red's first turn. False
// when that fails; red's base then has its jobs laid out.
bool first_base_start(first_base& b);

// Red's part of one turn: the jobs go on, finished buildings start, the
// works gets a scout to build and delivers it beside itself when done; the
// turns the works and the institute are first at work and the scout comes
// out are noted.
void first_base_play_turn(first_base& b);

// Ends red's turn and blue's, up to red's next.
void first_base_end_turn();

// The free cell beside the works that the scout leaves it by.
int32_t first_base_exit_x(const first_base& b);
int32_t first_base_exit_y(const first_base& b);
