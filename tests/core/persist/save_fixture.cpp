#include "save_fixture.h"

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/clans_file.h"
#include "core/persist/load_seams.h"
#include "core/persist/map_list.h"
#include "core/persist/unit_sets.h"
#include "core/persist/save_container.h"
#include "core/rules/scan_fog.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/unix_time.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "support/core_fixture.h"

// Holds the calls in the order they came, as "halt", "box title|text" or "rescan mode". SetUp
// empties it, so back() is the latest call of the running test.
std::vector<std::string> save_hook_calls;

namespace {

// The map of the last build_game, which the map stand-in loads back.
struct stored_map {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> tiles;
  std::vector<uint8_t> terrain;
} built_map;

// Knows just the name that build_game gives its map; for another name it fails and leaves game
// untouched. Sizes, tiles and terrain are copied together because they must agree.
bool load_built_map(const std::string& name) {
  if (name != "testmap") return false;
  game.map_width = built_map.width;
  game.map_height = built_map.height;
  game.tiles = built_map.tiles;
  game.terrain = built_map.terrain;
  return true;
}

void record_halt() { save_hook_calls.push_back("halt"); }
void record_box(const std::string& text, const std::string& title) {
  save_hook_calls.push_back("box " + title + "|" + text);
}
bool record_rescan(const std::string&, int32_t mode) {
  save_hook_calls.push_back("rescan " + std::to_string(mode));
  return true;
}
// The same moment at each call, so no result depends on when the tests run.
int64_t fixed_clock() { return 1300000000; }
// The unit types stay those that the test made.
void keep_unit_types() {}
void keep_clans() {}

std::vector<std::string> map_rows(int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    // Shifts the pattern from row to row: '~' stands at x 0 and 7 in row 0, at x 5 and 12 in row
    // 1, at x 3 and 10 in row 2.
    for (int x = 0; x < w; ++x) row += (x + 2 * y) % 7 == 0 ? '~' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The order of the calls matters, since later code uses the indices as plain numbers: tank 0,
// truck 1, constructor 2, depot 3, plane 4.
void add_types() {
  parstyp tank{};
  tank.speed = 6;
  tank.hits = 20;
  tank.armor = 4;
  tank.attack = 10;
  tank.shots = 2;
  tank.range = 3;
  tank.scan = 4;
  tank.cost = 12;
  tank.ammo = 8;
  tank.fuel = 30;
  fixture_add_type({.name = "tank", .values = tank});
  parstyp truck = tank;
  truck.attack = 0;
  fixture_add_type({.name = "truck", .values = truck});
  fixture_add_type({.name = "constructor", .values = truck});
  // Starts from zeroes, not from the tank, so the depot has no speed, attack or fuel.
  parstyp depot{};
  depot.hits = 40;
  depot.scan = 2;
  depot.prod = 5;
  fixture_add_type({.name = "depot", .size = 2, .flags = {0}, .values = depot});
  parstyp plane = tank;
  plane.speed = 12;
  fixture_add_type({.name = "plane", .movement_class = 5, .layer = 5, .values = plane});
  // These entries exist only after the calls above: 1 is the truck, 2 the constructor, 3 the
  // depot.
  sysrec.unit_type_table[1].storage_capacities = {4, 0, 0, 0};
  sysrec.unit_type_table[2].resource_block.cap = {60, 0, 0, 0, 0};
  sysrec.unit_type_table[3].resource_block.cap = {50, 20, 10, 0, 0};
  sysrec.unit_type_table[3].resource_block.need = {0, 0, 0, 1, 0};
}

void fill_rules() {
  rulestyp& r = game.rules;
  kv_assign(r.unit_set, "testset");
  r.moratorium_length = 3;
  r.moratorium_type = 1;
  r.deposit_amount = 40;
  r.starting_gold = 250;
  r.debug = 1;
  r.fuel = 1;
  r.no_survey = 1;
  r.no_password = 1;
  r.central_scan = 1;
  r.unloading_flag_4 = 1;
  // Runs from 100 to 109, so two factors that change places in a save are noticed.
  for (int i = 0; i < 10; ++i) r.price_factors[i] = 100 + i;
  r.deposit_richness = {0, 7, 8, 9};
  game.opening_turns = 4;
  game.opening_over = 1;
}

// Many values are derived from p, so that data saved under the wrong player shows up. The
// fractions used, such as 1.5 and 0.75, are exact in binary and can be compared for equality.
void fill_player(int p, const game_shape& s) {
  plrtyp& pl = game.players[p];
  md5_digest d;
  // The record holds the hex digest of "secret0", "secret1" and so on, not the text itself.
  md5_string(d, "secret" + std::to_string(p));
  kv_assign(pl.password_digest, md5_hex(d));
  kv_assign(pl.name, std::string("Игрок "_cp) + std::to_string(p + 1));
  pl.kind = static_cast<int16_t>(p % 2 ? 2 : 1);
  pl.landed = 1;
  pl.setup_done = 1;
  // Gives -1, 0, 1 for the first three players and then repeats.
  pl.clan = p % 3 - 1;
  pl.marking = 1;
  pl.alliances[(p + 1) % s.players] = 1;
  pl.zoom = 1.5f;
  pl.view_x = static_cast<int16_t>(100 + p);
  pl.view_y = 200;
  pl.view_values = {3, -4};
  pl.landing_cell_x = 2;
  pl.landing_cell_y = static_cast<int16_t>(p % s.height);
  for (int k = 0; k < display_option_count; ++k) pl.display_options[k] = static_cast<uint8_t>(k % 2);
  pl.colour = {static_cast<uint8_t>(p * 10), 128, 250};
  pl.seen_colours.assign(s.players + 1, crgb{1, 2, 3});
  pl.credits = 1000 + p;
  pl.start_credits = 1500;
  pl.selection = {-1};
  pl.selection_count = 1;
  pl.groups[2] = {1, 4, 7};
  pl.bookmarks[0] = {5, 6, 0.75f};
  pl.bookmarks[1].x = -1;
  pl.purchase_count = 2;
  kv_assign(pl.purchase_list[0].unit_type_name, "tank");
  pl.purchase_list[0].cargo = 0;
  kv_assign(pl.purchase_list[1].unit_type_name, "truck");
  pl.purchase_list[1].cargo = 30;
  pl.research_points = {1, 2, 3, 4, 5, 6, 7, 8};
  pl.research_levels = {0, 1, 0, 2, 0, 0, 3, 0};
  pl.upgrades[0].version = 2;
  pl.upgrades[0].values.attack = 3;
  // Twelve entries, t from 3 to 14, that differ only in t; the one added after them has other
  // values throughout.
  for (int t = 3; t <= 14; ++t)
    pl.message_log.push_back({static_cast<int16_t>(p), 1, {-1, -1, -1, -1, static_cast<int16_t>(t), static_cast<int16_t>(t)}, {-1, -1, -1, -1, -1, -1}});
  pl.message_log.push_back({static_cast<int16_t>(p), 7, {3, 4, 0, 1, 9, -1}, {5, 6, 1, 0, -1, -1}});
  pl.reconnaissance[1][1].seen = 1;
  // In a corner that no unit scans, so the memory stays after loading.
  razvedtyp& corner = pl.reconnaissance[s.width - 1][s.height - 1];
  corner.seen = 1;
  corner.memory = {{1, 0, 3, 1}, {0, 4, 5, 0}};
  pl.survey_map[p] = 1;
  // The survey map is one flat array, so the last cell is width * height - 1. The cast makes the
  // product a size_t.
  pl.survey_map[static_cast<size_t>(s.width) * s.height - 1] = 1;
}

void add_units(const game_shape& s) {
  for (int p = 0; p < s.players; ++p) {
    // y is at most height - 2, which leaves a row below it for the depot of size 2. The height
    // must be at least 2, or the divisor is 0; players beyond height - 1 share rows.
    const int y = p % (s.height - 1);
    int32_t tank = fixture_unit("tank", 0, y, p);
    typunits& t = *game.units[tank];
    t.order_kind = 2;
    t.order_a = 7;
    // A value with the top bit set, which must come back from a save unchanged.
    t.order_b = 0xFFFFFFF0u;
    t.order_pending = 1;
    t.detected[(p + 1) % s.players] = 3;
    t.marks[0] = 1;
    kv_assign(t.own_name, "Молот"_cp);
    int32_t mover = fixture_unit("tank", 1, y, p);
    typunits& m = *game.units[mover];
    // Caught halfway between cells, so the save has to carry the offset and speed of a running
    // move.
    m.moving = m.in_transit = 1;
    m.destination_x = static_cast<int16_t>(s.width - 1);
    m.pixel_offset_x = 17;
    m.pixel_speed = 42.5f;
    m.current_values.speed = 33;
    int32_t truck = fixture_unit("truck", 2, y, p);
    int32_t cargo = fixture_unit("tank", 2, y, p);
    // fixture_unit puts the cargo on the map, but a carried unit stands on no cell. Its carrier
    // and the truck's stored_count describe the same link from both ends and must be set together.
    RemoveFromCells(2, y, cargo);
    game.units[cargo]->stored = 1;
    game.units[cargo]->carrier = truck;
    game.units[truck]->stored_count = 1;
    int32_t builder = fixture_unit("constructor", 3, y, p);
    typunits& b = *game.units[builder];
    b.building = 1;
    b.queue_length = 2;
    for (int i = 0; i < 2; ++i) {
      bldqtyp& q = b.build_queue[i];
      kv_assign(q.type_name, i ? "truck" : "depot");
      // Must match the name set above: 1 is the truck, 3 the depot.
      q.type_index = i ? 1 : 3;
      q.site_x = 3;
      q.site_y = y;
      q.size = i ? 1 : 2;
      q.turns_left = 4 - i;
      q.materials_per_turn = 6 + i;
      q.plate_id = q.rope_id = q.cone_id = -1;
    }
    // Equal to the first job's 6 per turn. The stock of 40 covers that job's 4 turns, which take
    // 24.
    b.res.need[0] = 6;
    b.res.stock[0] = 40;  // what its jobs are paid from
    fixture_unit("depot", 5, y, p);
    fixture_unit("plane", 4, y, p);
  }
  // A freed slot in the middle of the table is saved as empty.
  int32_t gone = fixture_unit("tank", 0, 0, 0);
  // Added before the tank is freed, so the empty slot has a live unit after it and is not the end
  // of the table.
  fixture_unit("plane", 1, 0, 0);
  RemoveFromCells(0, 0, gone);
  game.units[gone]->alive = 0;
  game.resources[5] = {2, 1};
  game.resources[9] = {0, 3};
}

}  // namespace

// Names the file as the core sees it, through the mount; host_save gives the same file's path on
// the host.
std::string save_path(const std::string& name) { return "/kvrruntime/data/save/" + name + ".kvs"; }

// Goes from the map to players, types, rules and units, since each player's values need the map
// size and units need their types. The cell lists and the scan come last, once all units stand.
// The shape must leave room for the fixed columns 0 to 5 that add_units uses.
void build_game(const game_shape& s) {
  fixture_map(map_rows(s.width, s.height));
  fixture_record_hooks();
  // Called again after fixture_record_hooks, so the three hooks are this file's whatever that call
  // set.
  save_recorders();
  sysrec.autosave = 1;
  kv_assign(sysrec.save_folder, "data/save");
  sysrec.unit_set_list = {kv_str("testset")};
  sysrec.map_names = {"TestMap"};
  // Copied while the map is fresh, for load_built_map to hand back when a save is loaded.
  built_map = {game.map_width, game.map_height, game.tiles, game.terrain};
  fixture_players(s.players);
  add_types();
  fill_rules();
  kv_assign(game.map_name, "testmap");
  kv_assign(game.game_name, "Партия"_cp);
  game.game_state = 1;
  game.turn = 15;
  game.current_player = s.players - 1;
  for (int p = 0; p < s.players; ++p) fill_player(p, s);
  if (s.units) add_units(s);
  for (int t = 0; t < game.unit_type_count; ++t) sysrec.unit_type_table[t].lost[0] = t + 1;
  RebuildCellLists();
  // As in play: the scanned cells are marked seen.
  for (int p = 0; p < s.players; ++p) CalcscanFull(0, 0, game.map_width, game.map_height, p);
}

void save_recorders() {
  hooks.HaltGameProc = record_halt;
  hooks.ErrorBoxProc = record_box;
  hooks.LoadGameProc = record_rescan;
}

void SaveTest::SetUp() {
  save_hook_calls.clear();
  ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
  ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
  ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
  ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
  // Creates the data/save folder that the saves go into.
  ASSERT_TRUE(write_host_file(tmp.path + "data/save/.keep", ""));
  LoadMapProc = load_built_map;
  LoadUnitsDBProc = keep_unit_types;
  LoadClansProc = keep_clans;
  SaveClockProc = fixed_clock;
  save_recorders();
}

void SaveTest::TearDown() {
  vfs_shutdown();
  fixture_clear();
  // A newly made kv_hooks supplies the default error box.
  hooks.ErrorBoxProc = kv_hooks{}.ErrorBoxProc;
  LoadMapProc = LoadMap;
  LoadUnitsDBProc = LoadUnitsDB;
  LoadClansProc = LoadClans;
  SaveClockProc = unix_time_utc;
}

std::string SaveTest::host_save(const std::string& name) const { return tmp.path + "data/save/" + name + ".kvs"; }

std::string SaveTest::save_as(const std::string& name) {
  // The result is not checked: after a failed save the bytes returned are those of the older file,
  // which tests of failing saves compare.
  SaveGame("data/save/" + name + ".kvs");
  return read_host_file(host_save(name));
}

// size1 receives the length of the first block; the second follows it in the same vector.
std::vector<uint8_t> SaveTest::blocks(size_t& size1, int32_t version) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(write_save_blocks(out, size1, version));
  return out;
}
