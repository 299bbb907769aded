/*
 * Puts a two-player game on an 8 x 8 map into the core's records and drives it with key events.
 * SetUp runs the widget stage first, then points the shared record pointers at the core's records
 * and starts recording again. Keys sent by press and release go through the base fixture's
 * dispatcher, and the commands that result collect in ui_calls until take empties it.
 */
#include "play_fixture.h"

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/shell.h"
#include "support/core_fixture.h"

void PlayTest::SetUp() {
  UiTest::SetUp();
  fixture_map(std::vector<std::string>(8, "........"));
  fixture_players(2);
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  fixture_type t{.name = "tank", .values = {.speed = 10, .hits = 20, .attack = 5, .range = 3, .scan = 4}};
  t.display_name = "Tank";
  tank = fixture_add_type(t);
  depot = fixture_add_type({.name = "depot", .size = 1, .flags = {0}, .values = {.hits = 30}, .display_name = "Depot"});
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  // Has to follow the map set-up, which puts the real command dispatcher back.
  record_commands();
  stage(1, 0);
}

void PlayTest::TearDown() {
  fixture_clear();
  UiTest::TearDown();
}

// Only the field that belongs to the state is written; the other keeps its last page.
void PlayTest::stage(int32_t state, int32_t page) {
  game.game_state = state;
  if (state == 1)
    menus.dialog_id = static_cast<uint8_t>(page);
  else
    frame_menu_id = page;
}

void PlayTest::press(int32_t k, uint32_t flags) { event(ev_keydown, 0, 0, k, flags); }
void PlayTest::release(int32_t k, uint32_t flags) { event(ev_keyup, 0, 0, k, flags); }

Calls PlayTest::take() {
  Calls out;
  out.swap(ui_calls);
  return out;
}

int32_t PlayTest::unit(int32_t type, int32_t x, int32_t y, int32_t player, bool select) {
  // The index is turned back into a name because fixture_unit takes the type by name.
  const int32_t id = fixture_unit(kv_text(sysrec.unit_type_table[static_cast<size_t>(type)].name), x, y, player);
  if (select) {
    game.players[static_cast<size_t>(player)].selection = {id};
    game.players[static_cast<size_t>(player)].selection_count = 1;
  }
  return id;
}

std::string PlayTest::log_text() const { return read_host_file(dir.path + "kvr.log"); }
