// Plays a short game of two players without a screen, entirely through the
// core facade and do_command, on a planet of its own:
//   play_scenario [-v]
// Player 1 ("red") is a human at this device whose clicks and commands the
// script makes; player 2 is a computer player served by the built-in player.
// The game runs through the set-up and the landing, moves tanks along
// searched paths round a ridge, fights the computer's units, builds a depot
// with a constructor and plays several turns. Exit code 0 when every check
// held; 1 with the failed checks listed otherwise. With -v every turn is
// described. The scenario writes its rules, unit set and planet into the
// program folder "scenario/" beside it and starts the core there through the
// real start-up, which also writes the core log "kvr.log" there.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/persist/core_startup.h"
#include "core/persist/startup_hooks.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "foundation/text/random.h"
#include "platform/platform.h"

namespace {

// The planet: '.' land, '~' water, '#' a ridge with one pass.
const char* const planet[] = {
    "................................", "................................",
    "................................", "..........~~~~..................",
    ".........~~~~~~.........#.......", "..........~~~~..........#.......",
    "........................#.......", "........................#.......",
    "........................#.......", "................................",
    "........................#.......", "........................#.......",
    "........................#.......", "........................#.......",
    "................................", "................................",
    "................................", "................................",
};
constexpr int32_t human = 0;
constexpr int32_t computer = 1;
constexpr int32_t human_landing_x = 5;
constexpr int32_t human_landing_y = 9;
constexpr double frame_time = 0.05;  // seconds
constexpr int32_t frames_per_turn_max = 4000;
constexpr int32_t turns_to_play = 8;
constexpr int32_t build_speed = 1;

bool verbose = false;
std::vector<std::string> failures;

void check(bool ok, const std::string& what) {
  if (!ok) failures.push_back(what);
}

void say(const std::string& text) {
  if (verbose) std::printf("%s\n", text.c_str());
}

// ---- the unit set ----------------------------------------------------------

struct type_entry {
  const char* name;
  uint8_t movement_class;
  uint8_t layer;
  uint8_t size;
  std::initializer_list<int> flags;
  parstyp values;
  std::initializer_list<std::array<int16_t, 4>> slots;  // resource, cap, need, prod
  uint8_t weapon;
};

parstyp stats(int16_t speed, int16_t hits, int16_t cost, int16_t prod = 0) {
  parstyp v;
  v.speed = speed, v.hits = hits, v.cost = cost, v.prod = prod, v.armor = 1, v.scan = 3;
  return v;
}

parstyp gun(int16_t speed, int16_t hits, int16_t cost) {
  parstyp v = stats(speed, hits, cost);
  v.armor = 2, v.attack = 8, v.shots = 2, v.range = 3, v.scan = 5, v.ammo = 8;
  return v;
}

const type_entry unit_set[] = {
    {"tank", 0, 3, 1, {27}, gun(10, 12, 24), {}, 1},
    {"constructor", 1, 3, 1, {}, stats(10, 12, 20, 2), {{1, 50, 0, 0}}, 0},
    {"engineer", 0, 3, 1, {}, stats(8, 10, 16), {{1, 30, 0, 0}}, 0},
    {"surveyor", 0, 3, 1, {24}, stats(10, 8, 12), {}, 0},
    {"mining", 0, 1, 2, {0, 7, 13}, stats(0, 30, 40),
     {{1, 50, 0, 0}, {2, 50, 0, 0}, {3, 20, 0, 0}, {4, 0, 1, 0}}, 0},
    {"powergen", 0, 1, 1, {0, 13}, stats(0, 20, 20), {{2, 0, 2, 0}, {4, 0, 0, 2}}, 0},
    {"depot", 0, 1, 2, {0, 1, 13}, stats(0, 20, 8), {{1, 100, 0, 0}}, 0},
    {"radar", 0, 1, 1, {0, 20}, stats(0, 10, 6), {}, 0},
    {"plat", 0, 0, 1, {0, 10}, stats(0, 10, 2), {}, 0},
    {"smlplate", 0, 0, 1, {0, 9}, stats(0, 10, 2), {}, 0},
    {"bigplate", 0, 0, 2, {0, 9}, stats(0, 10, 4), {}, 0},
    {"smlrope", 0, 6, 1, {0, 9}, stats(0, 1, 0), {}, 0},
    {"smlcone", 0, 6, 1, {0, 9}, stats(0, 1, 0), {}, 0},
    {"bigrope", 0, 6, 2, {0, 9}, stats(0, 1, 0), {}, 0},
    {"bigcone", 0, 6, 2, {0, 9}, stats(0, 1, 0), {}, 0},
    {"smlrubble", 0, 0, 1, {9}, stats(0, 1, 0), {}, 0},
    {"bigrubble", 0, 0, 2, {9}, stats(0, 1, 0), {}, 0},
};

// ---- the scenario's program folder -------------------------------------------

// The types as unit files: the flags as a "Features" text, the resource
// slots as "Resources" (capacities), "Needs" and "Returns" (production).
std::string features(std::initializer_list<int> flags) {
  std::string text(32, '0');
  for (int f : flags) text[f] = '1';
  return text;
}

std::string numbers(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// Needs and Returns list materials, fuel, gold, credits, power, people.
std::string per_resource(std::initializer_list<std::array<int16_t, 4>> slots, int field) {
  std::array<int, 6> v{};
  for (const auto& slot : slots) v[slot[0] <= 3 ? slot[0] - 1 : slot[0]] = slot[field];
  return numbers({v[0], v[1], v[2], v[3], v[4], v[5]});
}

std::string unit_file(const type_entry& s, int sort_key) {
  const parstyp& v = s.values;
  std::array<int, 5> caps{};
  for (const auto& slot : s.slots) caps[slot[0] - 1] = slot[1];
  return std::string("Тип="_cp) + s.name + "\r\n" + std::string("Имя="_cp) + s.name + "\r\n" +
         "Basics=" + numbers({s.size, s.movement_class, s.layer, sort_key, 0, 0}) + "\r\n" +
         "Features=" + features(s.flags) + "\r\n" +
         "Parameters=" +
         numbers({v.speed, v.hits, v.armor, v.attack, v.shots, v.fuel, v.range, v.scan, v.ammo, v.cost, v.area, 0,
                  s.weapon, 0, 0, v.prod}) +
         "\r\n" + "Resources=" + numbers({caps[0], caps[1], caps[2], caps[3], caps[4]}) + "\r\n" +
         "Needs=" + per_resource(s.slots, 2) + "\r\n" + "Returns=" + per_resource(s.slots, 3) + "\r\n";
}

void write_file(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out), "the scenario's data file " + path + " is written");
}

// The planet as a plain map of the maps folder: tile number = terrain class.
void write_planet(const std::string& folder) {
  const size_t h = std::size(planet);
  const size_t w = std::strlen(planet[0]);
  std::string tiles;
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      tiles += static_cast<char>(planet[y][x] == '~' ? 1 : planet[y][x] == '#' ? 3 : 0);
      tiles += '\0';
    }
  write_file(folder + "data/maps/ridge.cfg", "sizex=" + std::to_string(w) + "\r\nsizey=" + std::to_string(h) +
                                                 "\r\nmap=ridge.map\r\npassage=ridge.pas\r\n");
  write_file(folder + "data/maps/ridge.map", tiles);
  write_file(folder + "data/maps/ridge.pas", std::string("\x00\x01\x02\x03", 4));
}

// A program folder with the scenario's rules (no fuel, no deposits), its unit
// set and its planet, for the real start-up to read.
void write_program_folder(const std::string& folder) {
  write_file(folder + "data/rules.cfg",
             std::string("Юнисет=scenario\r\nТопливо=0\r\nКолворес=0\r\n"_cp));
  const std::string set = folder + "data/unitset/scenario/";
  write_file(set + "uniset.cfg", "");
  write_file(set + "clans.cfg", "[Clan 0]\r\nName=settlers\r\n");
  int sort_key = 0;
  for (const type_entry& s : unit_set) write_file(set + "units/" + s.name + ".cfg", unit_file(s, sort_key++));
  write_planet(folder);
}

// ---- the game through the real start-up ---------------------------------------

void new_game() {
  const std::string folder = plat_exe_dir() + "scenario/";
  write_program_folder(folder);
  prog_dir = folder;
  install_core_modules();
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  KV_Init(g, m, s);
  check(g == &game && m == &menus && s == &sysrec, "the core starts");
  random_seed(1);
  sysrec.autosave = 0;
  sysrec.second_player_computer = 1;  // blue
  kv_assign(game.map_name, "ridge");
  kv_assign(game.game_name, "scenario");
  game.player_count = 2;
  kv_assign(game.players[human].name, "red");
  kv_assign(game.lobby_passwords[human], "red");
  kv_assign(game.players[computer].name, "blue");
  KV_InitGame();
  check(game.game_state == 3, "the new game starts on the planet");
  check(game.unit_type_count == static_cast<int32_t>(std::size(unit_set)), "the unit set loads");
}

// ---- what the script looks at -----------------------------------------------

std::vector<int32_t> units_of(const char* type, int32_t owner) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type)
      ids.push_back(id);
  return ids;
}

int32_t count_of(const char* type, int32_t owner) {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitExists(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type) ++n;
  return n;
}

bool anything_busy() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && (u->doomed || u->aiming || (u->moving && !u->paused && u->owner == game.current_player)))
      return true;
  }
  return false;
}

// Frames until no unit moves, aims or blasts (or the limit).
void play_frames() {
  for (int32_t i = 0; i < frames_per_turn_max && (i < 2 || anything_busy()); ++i)
    KV_Tick(sysrec.clock + frame_time, frame_time);
}

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }

void select(int32_t id) {
  const typunits& u = *UnitRecord(id);
  if (game.players[human].selection[0] != id) click(u.x, u.y);
}

std::string cell_text(int32_t x, int32_t y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ")";
  return text;
}

// ---- the game ----------------------------------------------------------------

void set_up_and_land() {
  do_command(101, 0, 0, 0, 0);
  const int32_t tank = FindUnitType("tank");
  do_command(11, tank, 0, 0, 0);
  do_command(11, tank, 0, 0, 0);
  check(game.players[human].purchase_count >= 2, "two tanks bought");
  check(KV_NextTurn(""), "the set-up of red ends");
  click(human_landing_x, human_landing_y);
  check(game.players[human].landed != 0, "red lands");
  // Blue's set-up and landing are the built-in player's; then red's turn 1.
  KV_NextTurn("");
  check(game.players[computer].landed != 0, "the computer player lands");
  check(KV_TestPas(game.players[computer].landing_cell_x, game.players[computer].landing_cell_y,
                   0, 0, 2),
        "the computer player's landing block fits the map");
  check(KV_NextTurn("red"), "red's first turn begins");
  check(game.turn == 1 && game.current_player == human && game.game_state == 1,
        "turn 1 is red's, in play");
  say("landed: red at " + cell_text(human_landing_x, human_landing_y) + ", blue at " +
      cell_text(game.players[computer].landing_cell_x, game.players[computer].landing_cell_y));
}

// The nearest computer unit on the map that red sees, or -1.
int32_t nearest_enemy(const typunits& from) {
  int32_t best = -1;
  int32_t best_d = 1 << 30;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* v = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    if (!v || v->owner != computer || v->flag4_copy || v->doomed) continue;
    if (!KV_IsVisible(v->x, v->y, human, id)) continue;
    const int32_t d = (v->x - from.x) * (v->x - from.x) + (v->y - from.y) * (v->y - from.y);
    if (d < best_d) best = id, best_d = d;
  }
  return best;
}

// Each tank attacks the nearest enemy it sees, or drives towards blue's base.
void tanks_advance() {
  const plrtyp& blue = game.players[computer];
  for (int32_t t : units_of("tank", human)) {
    select(t);
    const int32_t target = nearest_enemy(*UnitRecord(t));
    if (target >= 0) {
      click(UnitRecord(target)->x, UnitRecord(target)->y);
      say("  tank " + std::to_string(t) + " attacks " + kv_text(UnitRecord(target)->type_name));
    } else {
      click(blue.landing_cell_x - 3, blue.landing_cell_y);
      say("  tank " + std::to_string(t) + " drives towards " +
          cell_text(blue.landing_cell_x - 3, blue.landing_cell_y));
    }
    play_frames();
  }
}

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
  if (plan.builder < 0 || !UnitOnMap(plan.builder) || plan.set_down) return;
  typunits& b = *UnitRecord(plan.builder);
  select(plan.builder);
  if (game.turn == 1) {
    click(plan.site_x, plan.site_y);
    play_frames();
    say("  constructor drives to " + cell_text(plan.site_x, plan.site_y));
    return;
  }
  if (!plan.ordered) {
    do_command(13, plan.builder, FindUnitType("depot"), build_speed, 0);
    check(menus.mode_site == 1, "a 2x2 building waits for its site");
    click(b.x + 1, b.y + 1);
    plan.ordered = b.building != 0;
    check(plan.ordered, "the constructor starts the depot");
    say("  constructor starts a depot at " + cell_text(b.x, b.y));
    return;
  }
  KV_Tick(sysrec.clock + frame_time, frame_time);  // the tick notes the finished job
  if (!menus.mode_exit) return;
  click(b.x - 1, b.y);
  play_frames();
  plan.set_down = count_of("depot", human) > 0;
  say("  the depot is set down");
}

// Red ends his turn; blue's turn begins behind the handover and the built-in
// player passes at once; red gives his password.
void end_turn() {
  do_command(9, 0, 0, 0, 0);
  check(game.game_state == 2, "red's turn ends");
  KV_NextTurn("");
  check(game.game_state == 2, "blue passes back to red");
  check(KV_NextTurn("red"), "red's password hands the move back");
}

void play() {
  set_up_and_land();
  build_plan plan;
  const std::vector<int32_t> builders = units_of("constructor", human);
  check(!builders.empty(), "red's constructor is deployed");
  if (!builders.empty()) {
    plan.builder = builders[0];
    plan.site_x = human_landing_x + 4;
    plan.site_y = human_landing_y + 4;
  }
  int32_t longest_path = 0;
  for (int32_t turn = 1; turn <= turns_to_play && game.game_state != 0; ++turn) {
    say("turn " + std::to_string(game.turn));
    for (int32_t t : units_of("tank", human))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    tanks_advance();
    for (int32_t t : units_of("tank", human))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    build_depot(plan);
    end_turn();
  }
  check(game.turn > turns_to_play, "every turn was played");
  check(longest_path > 2, "tanks move along searched paths");
  int32_t destroyed = 0;
  for (const typunitsdb& t : sysrec.unit_type_table) destroyed += t.lost[computer];
  check(destroyed > 0, "red's tanks destroy a unit of blue");
  check(plan.set_down, "the depot is built and set down");
  std::printf("%d turns, %d units of blue destroyed, depot %s\n", game.turn - 1, destroyed,
              plan.set_down ? "built" : "not built");
}

}  // namespace

int main(int argc, char** argv) {
  verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  new_game();
  if (failures.empty()) play();
  KV_Shutdown();
  UnmountFileSystems();
  for (const std::string& f : failures) std::printf("failed: %s\n", f.c_str());
  clear_game();
  clear_menus();
  clear_sysrec();
  return failures.empty() ? 0 : 1;
}
