/*
 * Plays a fixed game of fourteen turns in which red, driven by clicks and commands, fights the
 * computer player blue and builds a depot. After set-up and landing, each turn moves the tanks,
 * takes the construction one stage further and passes through blue's turn back to red, with the
 * state checked after each part. The depot's progress lives in one build_plan handed along from
 * turn to turn. The closing checks ask for visible results, so a game that merely runs through
 * without fights or building still fails.
 */
#include "tools/scenario/scripted_game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/commands/command_dispatch.h"
#include "core/commands/dialogs.h"
#include "core/commands/facade.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/landing.h"
#include "foundation/text/prog_dir.h"
#include "tools/scenario/scenario_play.h"
#include "tools/scenario/scenario_start.h"

namespace {

// These index game.players in the order the names go to start_new_game; blue has to stay second
// because the computer flag applies to the second player.
constexpr int32_t red = 0;
constexpr int32_t blue = 1;
constexpr int32_t blue_landing = 100;  // where the built-in player lands
constexpr int32_t turns_to_play = 14;
constexpr int32_t build_speed = 1;

void set_up_and_land() {
  do_command(cmd_clan, 0, 0, 0, 0);
  const int32_t tank = FindUnitType("tank");
  do_command(cmd_buy, tank, 0, 0, 0);
  do_command(cmd_buy, tank, 0, 0, 0);
  check(game.players[red].purchase_count >= 2, "two tanks bought");
  check(KV_NextTurn(""), "the set-up of red ends");
  int32_t x = 0, y = 0;
  // Red lands before blue, so there is no landed player to keep away from yet. The distance is
  // kept from the point where blue is expected instead, with two cells to spare.
  check(landing_cell_near(blue_landing, blue_landing, landing_min_distance + 2, x, y), "red finds a landing place");
  click(x, y);
  check(game.players[red].landed != 0, "red lands");
  // Blue's set-up and landing are the built-in player's; then red's turn 1.
  KV_NextTurn("");
  check(game.players[blue].landed != 0, "the computer player lands");
  // The text is red's password and must match the one play_scripted_game passes to start_new_game.
  check(KV_NextTurn("red"), "red's first turn begins");
  check(game.turn == 1 && game.current_player == red && game.game_state == gs_play, "turn 1 is red's, in play");
  say("landed: red at " + cell_text(x, y) + ", blue at " +
      cell_text(game.players[blue].landing_cell_x, game.players[blue].landing_cell_y));
}

// Selects by a click on the unit's cell, skipped when it already heads red's selection. The
// callers click a target next, and that click acts on the selected unit.
void select(int32_t id) {
  const typunits& u = *UnitRecord(id);
  if (game.players[red].selection[0] != id) click(u.x, u.y);
}

// The nearest unit of blue on the map that red sees, or -1.
int32_t nearest_enemy(const typunits& from) {
  int32_t best = -1;
  int32_t best_d = 1 << 30;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* v = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    if (!v || v->owner != blue || v->flag4_copy || v->doomed) continue;
    if (!KV_IsVisible(v->x, v->y, red, id)) continue;
    // Squared distances order the units as true ones would, without a root: 3 across and 4 down
    // gives 25, nearer than 6 straight across with 36. On a tie the lower slot number stays.
    const int32_t d = (v->x - from.x) * (v->x - from.x) + (v->y - from.y) * (v->y - from.y);
    if (d < best_d) best = id, best_d = d;
  }
  return best;
}

// Each tank attacks the nearest enemy it sees, or drives towards blue's base.
void tanks_advance() {
  const plrtyp& b = game.players[blue];
  for (int32_t t : units_of("tank", red)) {
    select(t);
    const int32_t target = nearest_enemy(*UnitRecord(t));
    if (target >= 0) {
      click(UnitRecord(target)->x, UnitRecord(target)->y);
      say("  tank " + std::to_string(t) + " attacks " + kv_text(UnitRecord(target)->type_name));
    } else {
      click(b.landing_cell_x - 3, b.landing_cell_y);
      say("  tank " + std::to_string(t) + " drives towards " + cell_text(b.landing_cell_x - 3, b.landing_cell_y));
    }
    // The frames run before the next tank is handled, so that its search for a target sees the
    // outcome of this tank's move or shot.
    play_frames();
  }
}

// The depot's state across turns. builder stays -1 when no constructor was deployed; ordered and
// set_down each go from false to true once and stay there.
struct build_plan {
  int32_t builder = -1;
  bool ordered = false;
  bool set_down = false;
  int32_t site_x = 0;
  int32_t site_y = 0;
};

// Turn 1: the constructor drives to open land; turn 2: it starts a 2x2
// depot there; when the job is done it leaves the site, which sets the depot
// down.
void build_depot(build_plan& plan) {
  // A constructor that is lost also ends the work here; set_down then stays false and the closing
  // check reports it.
  if (plan.builder < 0 || !UnitOnMap(plan.builder) || plan.set_down) return;
  typunits& b = *UnitRecord(plan.builder);
  select(plan.builder);
  if (game.turn == 1) {
    click(plan.site_x, plan.site_y);
    play_frames();
    say("  constructor drives to " + cell_text(plan.site_x, plan.site_y));
    return;
  }
  // If the job did not start, ordered stays false and the order is given again next turn.
  if (!plan.ordered) {
    do_command(cmd_build_here, plan.builder, FindUnitType("store"), build_speed, 0);
    check(menus.mode_site == 1, "a 2x2 building waits for its site");
    click(b.x + 1, b.y + 1);
    // b refers to the live record, so this reads the state the click has just produced.
    plan.ordered = b.building != 0;
    check(plan.ordered, "the constructor starts the depot");
    say("  constructor starts a depot at " + cell_text(b.x, b.y) + ", " +
        std::to_string(b.build_queue[0].turns_left) + " turns");
    return;
  }
  play_frame();  // the tick notes the finished job
  // Until the core offers the exit, the job is still running and the turn passes without a new
  // order.
  if (!menus.mode_exit) return;
  click(b.x - 1, b.y);
  play_frames();
  // Judged by red owning a store at all, which works because the script orders only this one.
  plan.set_down = count_of("store", red) > 0;
  say("  the depot is set down");
}

// The file system keeps file names in lower case.
std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Red ends his turn (units with moves left drive them first, then he asks
// again); blue's turn begins behind the handover and the built-in player
// passes at once; red gives his password.
void end_turn() {
  do_command(cmd_end_turn, 0, 0, 0, 0);
  // The first request may set units driving instead of ending the turn, so up to three more
  // follow, each after the frames have played out.
  for (int32_t ask = 0; ask < 3 && game.game_state != gs_handover; ++ask) {
    play_frames();
    do_command(cmd_end_turn, 0, 0, 0, 0);
  }
  check(game.game_state == gs_handover, "red's turn " + std::to_string(game.turn) + " ends");
  // Two calls are needed: this one, with blue's empty password, runs his turn and stops at the
  // next handover; the one with red's password resumes play.
  KV_NextTurn("");
  check(game.game_state == gs_handover, "blue passes back to red");
  check(KV_NextTurn("red"), "red's password hands the move back");
}

}  // namespace

void play_scripted_game() {
  if (!start_new_game("verdane", {{"red", "red"}, {"blue", ""}}, true)) {
    failures.push_back("the new game on verdane does not start");
    return;
  }
  set_up_and_land();
  check_state("landing");
  build_plan plan;
  const std::vector<int32_t> builders = units_of("constructor", red);
  check(!builders.empty(), "red's constructor is deployed");
  if (!builders.empty()) {
    plan.builder = builders[0];
    // Four cells left and four down lies outside the 3x3 landing block: a landing at (90, 90)
    // gives the site (86, 94).
    plan.site_x = game.players[red].landing_cell_x - 4;
    plan.site_y = game.players[red].landing_cell_y + 4;
  }
  int32_t longest_path = 0;
  // The local counter bounds the loop even if game.turn stops advancing; the check after the loop
  // then notices that.
  for (int32_t turn = 1; turn <= turns_to_play && game.game_state != gs_none; ++turn) {
    say("turn " + std::to_string(game.turn));
    // Paths are sampled before and after the tanks move, since orders and driving change them. The
    // maximum over the whole game counts, so one path of three entries satisfies the check.
    for (int32_t t : units_of("tank", red))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    tanks_advance();
    check_state("turn " + std::to_string(game.turn) + ", tanks");
    for (int32_t t : units_of("tank", red))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    build_depot(plan);
    check_state("turn " + std::to_string(game.turn) + ", construction");
    end_turn();
    // After a completed handover game.turn has already moved on, so this label carries the number
    // of the turn about to begin.
    check_state("turn " + std::to_string(game.turn) + ", handover");
  }
  // Fourteen full turns leave game.turn at 15.
  check(game.turn > turns_to_play, "every turn was played");
  check(longest_path > 2, "tanks move along searched paths");
  int32_t destroyed = 0;
  // The losses are kept per unit type, so they are summed; a unit of any type counts.
  for (const typunitsdb& t : sysrec.unit_type_table) destroyed += t.lost[blue];
  check(destroyed > 0, "red's tanks destroy a unit of blue");
  check(plan.set_down, "the depot is built and set down");
  check(std::filesystem::exists(prog_dir + kv_text(sysrec.save_folder) + "/" +
                                lower_ascii("Autosave-" + kv_text(game.game_name) + ".kvs")),
        "the autosave is written");
  std::printf("%d turns on %s, %d units of blue destroyed, depot %s\n", game.turn - 1, kv_text(game.map_name).c_str(),
              destroyed, plan.set_down ? "built" : "not built");
}
