#include "core/model/command_codes.h"
#include "first_base_play.h"

#include "core/commands/command_dispatch.h"
#include "core/commands/command_menu.h"
#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/landing.h"

namespace {

constexpr double frame_time = 0.05;

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }
void select(int32_t id) { do_command(cmd_select, id, 0, 1, 0); }
void play_frames(int32_t n = 200) {
  for (int32_t i = 0; i < n; ++i) KV_Tick(sysrec.clock + frame_time, frame_time);
}

int32_t count_own(const char* type) {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    n += UnitOnMap(id) && UnitRecord(id)->owner == 0 && UnitRecord(id)->type_name == type;
  return n;
}
std::vector<int32_t> all_own(const char* type) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == 0 && UnitRecord(id)->type_name == type) ids.push_back(id);
  return ids;
}

uint8_t terrain(int32_t x, int32_t y) {
  return static_cast<uint8_t>(game.terrain[game.tiles[x + y * game.map_width]]);
}
// A landing cell with open land for the base and three large buildings.
bool open_site(int32_t& lx, int32_t& ly, int32_t away_x, int32_t away_y) {
  for (int32_t y = 4; y + 8 < game.map_height; ++y)
    for (int32_t x = 4; x + 8 < game.map_width; ++x) {
      if ((x - away_x) * (x - away_x) + (y - away_y) * (y - away_y) < 30 * 30) continue;
      bool ok = true;
      for (int32_t dy = -3; dy <= 6 && ok; ++dy)
        for (int32_t dx = -3; dx <= 6 && ok; ++dx) ok = terrain(x + dx, y + dy) == 0;
      int32_t reason = landing_fits;
      if (ok && TestLanding(x - 1, y - 1, x + 1, y + 1, game.current_player, reason, false)) {
        lx = x, ly = y;
        return true;
      }
    }
  return false;
}

void drive(int32_t id, int32_t x, int32_t y) {
  select(id);
  click(x, y);
  play_frames();
}

// Drives the builder onto its site, orders the building there and, when the
// job is finished, leaves the site so that the building is set down.
void work_on(first_base_job& j) {
  if (j.done) return;
  typunits& b = *UnitRecord(j.builder);
  if (!j.ordered) {
    if (b.x != j.x || b.y != j.y) drive(j.builder, j.x, j.y);
    if (b.x != j.x || b.y != j.y) return;
    select(j.builder);
    do_command(cmd_build_here, j.builder, FindUnitType(j.type), j.speed, 0);
    if (menus.mode_site) click(j.x + 1, j.y + 1);  // a 2x2 site from the builder's cell
    j.ordered = b.building != 0;
    return;
  }
  select(j.builder);
  play_frames(2);  // the tick notes the finished job
  if (!menus.mode_exit) return;
  click(j.exit_x, j.exit_y);
  play_frames();
  j.done = !b.building;
}

// The command menu's start entry for a building that stands idle; false
// when the menu offers none.
bool start_building(int32_t id) {
  select(id);
  do_command(cmd_unit_menu, id, 0, 0, 0);
  for (int32_t i = 0; i < menus.rmnu_count; ++i)
    if (menus.rmnu[i].id == item_start) {
      do_command(cmd_menu_entry, i + 1, 0, 0, 0);
      return true;
    }
  menus.rmnu_open = 0;
  return false;
}

// The factory's build menu: the type's entry into the queue, then the start.
void order_unit(int32_t factory, const char* type) {
  select(factory);
  do_command(cmd_enter_build_menu, 0, 0, 0, 0);
  for (int32_t i = 0; i < menus.bm_count; ++i)
    if (menus.bm_items[i].unit_type_index == FindUnitType(type)) {
      do_command(cmd_build_choose, i, 0, 0, 0);
      do_command(cmd_build_confirm, 0, 0, 0, 0);
      do_command(cmd_build_start, factory, 0, 0, 0);
      return;
    }
}

void set_cargo(int32_t entry, int32_t amount) {
  do_command(cmd_choose_bought, entry, 0, 0, 0);
  do_command(cmd_cargo, amount, 0, 0, 0);
}

// The purchases: the free rig and engineer with full loads, and two more rigs.
void buy_for_red(first_base& b) {
  set_cargo(0, 60);
  set_cargo(1, 40);
  do_command(cmd_buy, FindUnitType("constructor"), 1, 0, 0);
  do_command(cmd_buy, FindUnitType("constructor"), 1, 0, 0);
  b.purchases = game.players[0].purchase_count;
  b.credits_left = game.players[0].credits;
}

bool land_both(first_base& b) {
  for (int step = 0; step < 20 && game.turn < 1; ++step) {
    const int32_t p = game.current_player;
    if (game.game_state == 3) {
      do_command(cmd_clan, 0, 0, 0, 0);
      if (p == 0) buy_for_red(b);
      KV_NextTurn("");
    } else if (game.game_state == 1 && !game.players[p].landed) {
      int32_t x = 0, y = 0;
      if (!open_site(x, y, p == 0 ? -100 : b.landing_x, p == 0 ? -100 : b.landing_y)) return false;
      if (p == 0) b.landing_x = x, b.landing_y = y;
      click(x, y);
    } else {
      KV_NextTurn("");
    }
  }
  return game.turn >= 1 && game.current_player == 0;
}

}  // namespace

int32_t first_base_unit(const char* type, bool working_only) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    if (u && u->owner == 0 && u->type_name == type && (!working_only || u->working)) return id;
  }
  return -1;
}

int32_t first_base_exit_x(const first_base& b) { return b.landing_x - 1; }
int32_t first_base_exit_y(const first_base& b) { return b.landing_y + 4; }

bool first_base_start(first_base& b) {
  kv_assign(game.map_name, "verdane");
  kv_assign(game.game_name, "firstbase");
  game.player_count = 2;
  for (int p = 0; p < 2; ++p) {
    kv_assign(game.players[p].name, p == 0 ? "red" : "blue");
    game.players[p].start_credits = sysrec.rules.starting_gold;  // as the new-game page sets it
  }
  KV_InitGame();
  if (game.game_state != 3 || !land_both(b)) return false;
  const std::vector<int32_t> rigs = all_own("constructor");
  const int32_t engineer = first_base_unit("engineer");
  if (rigs.size() != 3 || engineer < 0) return false;
  const int32_t lx = b.landing_x, ly = b.landing_y;
  // Round the mine (lx..lx+1, ly..ly+1) and the generator (lx-1, ly+1): the
  // quarters right of the mine, the works below it, the institute below the
  // quarters, a second generator below the first.
  b.jobs = {{rigs[0], lx + 2, ly, "barrak", lx + 4, ly, 1},
            {rigs[1], lx, ly + 2, "lightplant", lx, ly + 4, 1},
            {rigs[2], lx + 2, ly + 2, "research", lx + 4, ly + 2, 1},
            {engineer, lx - 1, ly + 2, "powergen", lx - 2, ly + 2, 2}};
  // Nothing else stands on the sites.
  for (int32_t id : all_own("surveyor")) drive(id, lx - 3, ly - 3);
  return true;
}

void first_base_play_turn(first_base& b) {
  for (first_base_job& j : b.jobs) work_on(j);
  // Producers first (a producer nobody draws from is switched off at the
  // turn's start), then the institute from its command menu, the works by
  // giving it a unit to build; each draws the power and workers it needs.
  for (const char* type : {"powergen", "barrak"})
    for (int32_t id : all_own(type))
      if (!UnitRecord(id)->working) start_building(id);
  const int32_t institute = first_base_unit("research");
  if (institute >= 0 && !UnitRecord(institute)->working) start_building(institute);
  const int32_t works = first_base_unit("lightplant");
  if (works >= 0 && UnitRecord(works)->queue_length == 0 && b.delivered_turn < 0) order_unit(works, "scout");
  if (works >= 0 && UnitRecord(works)->working && b.factory_turn < 0) b.factory_turn = game.turn;
  if (works >= 0 && UnitRecord(works)->job_done) {
    select(works);
    play_frames(2);
    click(first_base_exit_x(b), first_base_exit_y(b));
    play_frames();
    if (count_own("scout") > 0) b.delivered_turn = game.turn;
  }
  if (b.research_turn < 0 && first_base_unit("research", true) >= 0) b.research_turn = game.turn;
}

void first_base_end_turn() {
  do_command(cmd_end_turn, 0, 0, 0, 0);
  for (int ask = 0; ask < 5 && game.game_state == 1; ++ask) {
    play_frames();
    do_command(cmd_end_turn, 0, 0, 0, 0);
  }
  for (int k = 0; k < 4 && !(game.game_state == 1 && game.current_player == 0); ++k) {
    if (game.game_state == 1) do_command(cmd_end_turn, 0, 0, 0, 0);  // blue passes
    KV_NextTurn("");
  }
}
