/*
 * Turns a first-game save into the state of a running game, in two stages. read_first_game_save
 * walks the bytes once and fills a saveorec with header, map, player blocks and a table of
 * numbered objects that may nest. The conversion then writes into gametyp: fill_game_fields first,
 * since fill_player takes its type count and starting gold from there, and convert_units after the
 * players. Slots, object numbers and type numbers are the file's own; player_numbers, slot_of and
 * unit_rows map them to the game's. do_load_korvan_savefile drives both stages and in mode 0 stops
 * after the players, without map or units.
 */
#include "core/persist/first_game_import.h"

#include <algorithm>
#include <memory>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_checks.h"
#include "core/persist/load_game.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_container.h"
#include "core/persist/save_stream.h"
#include "core/rules/scan_fog.h"
#include "core/rules/state_check.h"
#include "foundation/codecs/md5.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr const char* original_set = "original";
constexpr int32_t imported_type_count = 78;
constexpr uint8_t no_owner_slot = 4;

// A row's place in unit_rows is the first-game type number, so inserting or moving a row would
// change what later numbers mean, here and in the case labels of cargo_kind.
struct unit_row {
  const char* own_type;  // null: none
  // A first character of 'U' lets a unit with a build list count as a mobile builder; the second
  // is the footprint size that kind_digit reads, so "B2" gives 2.
  const char* kind;
  const char* name;
};

constexpr unit_row unit_rows[first_game_type_count] = {
    {"gref", "B2", "Gold Refinery"},        {"Powerpl", "B2", "Power Plant"},
    {"Powergen", "B1", "Power Generator"},  {"barrak", "B2", "Barracks"},
    {nullptr, "B2", "Shield Generator"},    {"Radar", "B1", "Radar"},
    {"Matstore", "B1", "Material Store"},   {"Fuelstore", "B1", "Fuel Store"},
    {"Goldstore", "B1", "Gold Store"},      {"Store", "B2", "Depot"},
    {"Hang", "B2", "Hangar"},               {"Dock", "B2", "Dock"},
    {"Conn", "B1", "Connector"},            {"Bigrubble", "B2", "Big Rubble"},
    {"Smlrubble", "B1", "Small rubble"},    {"Bigrope", "B2", "Big Rope"},
    {"Smlrope", "B1", "Small Rope"},        {"Bigplate", "B2", "Big Plate"},
    {"Smlplate", "B1", "Small Plate"},      {"Bigcone", "B2", "Big Cones"},
    {"Smlcone", "B1", "Small Cones"},       {"Road", "B1", "Road"},
    {"landpad", "B1", "Landing pad"},       {"Shipyard", "B2", "Shipyard"},
    {"Lightplant", "B2", "Light Plant"},    {"Hvplant", "B2", "Heavy Plant"},
    {nullptr, "B2", "Support Plant"},       {"Airplant", "B2", "Air Plant"},
    {"Habitat", "B2", "Habitat"},           {"research", "B2", "Lab"},
    {"Ecosphere", "B2", "Ecosphere"},       {nullptr, "B2", "Recr Center"},
    {"pehplant", "B2", "Training Hall"},    {"Plat", "B1", "Sea Platform"},
    {"turret", "B1", "Gun Turret"},         {"Zenit", "B1", "AA Turret"},
    {"Arturret", "B1", "Artillery Turret"}, {"misturret", "B1", "Missile Turret"},
    {"Conblock", "B1", "Block"},            {"Bridge", "B1", "Bridge"},
    {"Mining", "B2", "Mining"},             {"landmine", "B1", "Land Mine"},
    {"seamine", "B1", "Sea Mine"},          {"-", "A1", "Land Boom"},
    {"-", "A1", "Air Boom"},                {"-", "A1", "Sea Boom"},
    {"-", "A2", "Bld Boom"},                {"-", "A1", "Hit Boom"},
    {"-", "A1", "Master Unit"},             {"Constructor", "U1", "Constructor"},
    {"Scout", "U1", "Scout"},               {"Tank", "U1", "Tank"},
    {"Asgun", "U1", "Assault Gun"},         {"Rocket", "U1", "Rocketter"},
    {"Crawler", "U1", "Grad Launcher"},     {"Aagunm", "U1", "Mobile AA Gun"},
    {"Miner", "U1", "Mine Layer"},          {"Surveyor", "U1", "Surveyor"},
    {"Scanner", "U1", "Scanner"},           {"Truck", "U1", "Material Truck"},
    {"Gtruck", "U1", "Gold Truck"},         {"Engineer", "U1", "Engineer"},
    {"Dozer", "U1", "Bulldozer"},           {"Repair", "U1", "Repair Unit"},
    {"Fueltruck", "U1", "Fuel Truck"},      {"pcan", "U1", "Personnel Car"},
    {"Infil", "U1", "Infiltrator"},         {"infantry", "U1", "Infantry"},
    {"Escort", "U1", "Escort"},             {"Corvette", "U1", "Corvette"},
    {"Gunboat", "U1", "Gunboat"},           {"sub", "U1", "Submarine"},
    {"Seatrans", "U1", "Sea Transport"},    {"Rokcr", "U1", "Rocket Boat"},
    {"seaminelay", "U1", "Sea Mine Layer"}, {"Seacargo", "U1", "Cargo Ship"},
    {"Inter", "U1", "Interceptor"},         {"Bomber", "U1", "Bomber"},
    {"Airtrans", "U1", "Air Transport"},    {"Awac", "U1", "AWAC"},
    {"juger", "U1", "Alien Gunboat"},       {"alntank", "U1", "Alien Tank"},
    {"alnasgun", "U1", "Alien Assgun"},     {"alnplane", "U1", "Alien Bomber"},
    {"-", "A1", "Rocket"},                  {"-", "A1", "Torpedo"},
    {"-", "A1", "Alien Missile"},           {"-", "A1", "Alien Tank PBall"},
    {"-", "A1", "Alien Art PBall"},         {"-", "A1", "Smoke Trail"},
    {"-", "A1", "Bubble Trail"},            {"-", "A1", "Harvester"},
    {"-", "A1", "Waldo"},
};

constexpr const char* planet_families[4] = {"Snow_", "Crater_", "Green_", "Desert_"};
constexpr crgb slot_colours[first_game_slots] = {{0, 0, 252}, {0, 252, 0}, {252, 0, 0}, {160, 128, 128}};
constexpr crgb own_colour_entry = {35, 83, 59};
// Display option k comes from block byte 358 + source[k]; -1 gives 0.
constexpr int display_sources[display_option_count] = {10, 9, -1, 1, 0, 3, 4, 2, 5, -1, 6, -1};

// Types with a null or "-" name have no own type and are dropped. The range test comes first
// because the number comes from the file, and 93 would index past unit_rows.
bool converts(int32_t t) {
  if (t < 0 || t >= first_game_type_count) return false;
  const char* own = unit_rows[t].own_type;
  return own && std::string_view(own) != "-";
}

// The labels are row numbers of unit_rows: 7 and 64, Fuel Store and Fuel Truck, carry fuel. 0
// means no cargo; convert_unit subtracts 1 from any other result to index the stock.
int32_t cargo_kind(int32_t t) {
  switch (t) {
    case 6: case 40: case 49: case 56: case 59: case 61: case 62: case 63: case 74: case 75:
      return res_materials;
    case 7: case 64:
      return res_fuel;
    case 8: case 60:
      return res_gold;
  }
  return 0;
}

uint16_t u16_at(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// --- parse -----------------------------------------------------------------

struct parse_state {
  saveorec& s;
  save_reader r;
  int depth = 0;
};

bool read_object_ref(parse_state& ps, uint16_t& number);

// The steps, two bytes each, are read just to move the reader past them. The reference o stays
// valid because nothing here reads a nested object that could grow the table.
bool read_path_object(parse_state& ps, first_game_object& o) {
  o.dest_x = get_u16(ps.r);
  o.dest_y = get_u16(ps.r);
  get_u16(ps.r);
  const uint16_t n = get_u16(ps.r);
  std::vector<uint8_t> steps(2 * static_cast<size_t>(n));
  get_bytes(ps.r, steps.data(), steps.size());
  return !ps.r.bad;
}

bool read_unit_object(parse_state& ps, uint16_t number) {
  // Four values of these 18 bytes are used: type at 0, x at 12, y at 14 and the name's length at
  // 16. The name is read to get past it and then dropped.
  uint8_t head[18];
  get_bytes(ps.r, head, sizeof head);
  const uint16_t name_length = u16_at(head + 16);
  std::vector<uint8_t> name(name_length);
  get_bytes(ps.r, name.data(), name.size());
  std::array<uint8_t, first_game_unit_block> block{};
  get_bytes(ps.r, block.data(), block.size());
  for (int i = 0; i < 3; ++i) get_u16(ps.r);
  // The references must be read in file order, since any of them may carry a whole new object in
  // place. The results wait in locals until the nested reads are done; other takes two values that
  // are not kept.
  uint16_t path = 0, stats = 0, other = 0, container = 0;
  if (!read_object_ref(ps, path)) return false;
  get_u16(ps.r);
  if (!read_object_ref(ps, stats) || !read_object_ref(ps, other) || !read_object_ref(ps, container) ||
      !read_object_ref(ps, other))
    return false;
  std::vector<uint16_t> builds(get_u16(ps.r));
  for (uint16_t& b : builds) b = get_u16(ps.r);
  if (ps.r.bad) return false;
  // The table may have grown while the nested objects were read.
  first_game_object& o = ps.s.objects[number];
  o.unit_type = u16_at(head);
  o.x = u16_at(head + 12);
  o.y = u16_at(head + 14);
  o.block = block;
  o.path_ref = path;
  o.stats_ref = stats;
  o.container_ref = container;
  o.builds = std::move(builds);
  return true;
}

bool read_object_data(parse_state& ps, uint16_t number, uint16_t klass) {
  auto raw = [&](size_t n) {
    std::vector<uint8_t> b(n);
    get_bytes(ps.r, b.data(), n);
    ps.s.objects[number].bytes = std::move(b);
    return !ps.r.bad;
  };
  switch (klass) {
    case 1:
      return raw(27);
    case 3:
      return raw(14);
    case 4:
      return read_path_object(ps, ps.s.objects[number]);
    case 5:
      return read_unit_object(ps, number);
    case 6:
      return raw(28);
  }
  // The class fixes how much data follows, so after an unknown one the next object cannot be found
  // and the parse has to fail.
  return false;
}

// An object's class and data follow its number just when that number is one above the highest so
// far. With last_object at 7, an 8 reads a new object in place, while a 5 refers back and a 0
// names none. A number above 8 is accepted unresolved here and left to the bounds test in object.
bool read_object_ref(parse_state& ps, uint16_t& number) {
  number = get_u16(ps.r);
  if (ps.r.bad) return false;
  if (number != ps.s.last_object + 1) return true;
  // Nested objects recurse, so this limit bounds the stack: level 257 fails. depth is not restored
  // then, as a false result ends the whole parse.
  if (++ps.depth > first_game_nesting_max) return false;
  // last_object has to rise before the data is read, because a nested new object is recognised by
  // counting on from this one. Nested objects therefore have higher numbers than the one that
  // holds them.
  ps.s.last_object = number;
  ps.s.objects.resize(static_cast<size_t>(number) + 1);
  ps.s.objects[number].number = number;
  const uint16_t klass = get_u16(ps.r);
  ps.s.objects[number].klass = klass;
  const bool ok = !ps.r.bad && read_object_data(ps, number, klass);
  --ps.depth;
  return ok;
}

bool read_ref_list(parse_state& ps, size_t n) {
  uint16_t ignored = 0;
  for (size_t i = 0; i < n; ++i)
    if (!read_object_ref(ps, ignored)) return false;
  return true;
}

bool read_header(parse_state& ps) {
  saveorec& s = ps.s;
  // Format 69 stores a shorter header: 158 bytes, one that is skipped, and 58 more that go to
  // offset 164. They end at 222 as in format 70, so later code uses one set of offsets; bytes 158
  // to 163 stay 0.
  if (s.format == 70) {
    get_bytes(ps.r, s.header.data(), first_game_header_bytes);
  } else {
    get_bytes(ps.r, s.header.data(), 158);
    get_byte(ps.r);
    get_bytes(ps.r, s.header.data() + 164, 58);
  }
  s.map_bytes.resize(first_game_cells);
  s.map_cells.resize(2 * first_game_cells);
  get_bytes(ps.r, s.map_bytes.data(), s.map_bytes.size());
  get_bytes(ps.r, s.map_cells.data(), s.map_cells.size());
  for (auto& block : s.players) get_bytes(ps.r, block.data(), block.size());
  s.current_slot = get_byte(ps.r);
  get_byte(ps.r);
  s.turn = static_cast<uint32_t>(get_int(ps.r));
  uint8_t rest[2 + 2 + 6 * 4];
  get_bytes(ps.r, rest, sizeof rest);
  if (s.format == 70) get_int(ps.r);
  for (int k = 0; k < first_game_slots; ++k)
    if (s.header[154 + k]) ++s.taking_part;
  return !ps.r.bad;
}

// --- conversion -------------------------------------------------------------

std::string header_text(const saveorec& s, size_t at, size_t max) {
  std::string t;
  for (size_t i = at; i < at + max && s.header[i]; ++i) t += static_cast<char>(s.header[i]);
  return t;
}

std::string trimmed(std::string t) {
  // The unsigned cast matters for letters stored as bytes from 128 up, which could otherwise
  // compare as negative and be trimmed away.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!t.empty() && blank(t.back())) t.pop_back();
  t.erase(t.begin(), std::find_if_not(t.begin(), t.end(), blank));
  return t;
}

// The player number of each slot (-1 when it does not take part).
std::array<int32_t, first_game_slots> player_numbers(const saveorec& s) {
  // The numbers are dense: flags 1, 0, 1, 1 give 0, -1, 1, 2. Slot and player number thus differ
  // after a gap; file data is indexed by slot, g.players by the result.
  std::array<int32_t, first_game_slots> map{};
  int32_t n = 0;
  for (int k = 0; k < first_game_slots; ++k) map[k] = s.header[154 + k] ? n++ : -1;
  return map;
}

// The file counts clans from 1 and the game from 0, so 1 to 9 become 0 to 8; other values give -1.
int32_t slot_clan(const saveorec& s, int slot) {
  const uint8_t c = s.players[slot][42];
  return c >= 1 && c <= 9 ? c - 1 : -1;
}

// References are resolved here and not during the parse, when the target may still be unread.
// Zero, a number beyond the table or an object of another class gives null, so a caller can rely
// on the layout of the class it asked for.
const first_game_object* object(const saveorec& s, uint16_t number, uint16_t klass) {
  if (number == 0 || number >= s.objects.size() || s.objects[number].klass != klass) return nullptr;
  return &s.objects[number];
}

uint16_t stat(const first_game_object* stats, size_t at) { return stats ? u16_at(stats->bytes.data() + at) : 0; }

void fill_game_fields(gametyp& g, const saveorec& s) {
  const uint8_t planet = s.header[31];
  g.rules.debug = 1;
  // Needs a planet below 24, which do_load_korvan_savefile has checked: four families of six maps.
  // Planet 13 gives family 2 and digit '2', so "Green_2".
  kv_assign(g.map_name, std::string(planet_families[planet / 6]) + static_cast<char>('1' + planet % 6));
  g.first_block_checksum = g.second_block_checksum = 0;
  g.load_flags = {};
  g.game_state = gs_play;
  kv_assign(g.game_name, header_text(s, 1, 29));
  g.turn = static_cast<int32_t>(s.turn);
  const auto numbers = player_numbers(s);
  g.player_count = s.taking_part;
  g.current_player = s.current_slot < first_game_slots ? numbers[s.current_slot] : -1;
  if (g.current_player < 0 || g.current_player >= g.player_count) g.current_player = 0;
  g.unit_type_count = imported_type_count;
  // Provisional, so that mode 0 has a count to show; convert_units replaces it with the number of
  // units it built.
  g.unit_slot_count = s.convertible_units;
  g.map_width = g.map_height = first_game_side;
  g.opening_turns = 0;
  g.opening_over = 1;
  kv_assign(g.rules.unit_set, original_set);
  rulestyp& r = g.rules;
  r.moratorium_length = r.moratorium_type = 0;
  r.deposit_amount = 50;
  r.starting_gold = static_cast<int32_t>(s.header[186] | s.header[187] << 8 | s.header[188] << 16 |
                                         static_cast<uint32_t>(s.header[189]) << 24);
  r.fuel = r.fuel_transfer = r.firing_uses_fuel = 0;
  r.unloading_flag_1 = r.unloading_flag_2 = r.unloading_flag_4 = r.unloading_flag_8 = 0;
  r.start_with_radar = r.no_military_purchases = r.expensive_fuel = 0;
  r.central_scan = 1;
}

void fill_player(gametyp& g, const saveorec& s, int slot, int32_t p) {
  plrtyp& pl = g.players[p];
  const auto& b = s.players[slot];
  pl.kind = 1;
  kv_assign(pl.name, trimmed(header_text(s, 34 + 30 * static_cast<size_t>(slot), 29)));
  md5_digest d;
  md5_string(d, "");
  kv_assign(pl.password_digest, md5_hex(d));
  pl.present = pl.landed = pl.setup_done = 1;
  pl.setup_pending = 0;
  pl.clan = slot_clan(s, slot);
  const int32_t cell = sysrec.cell_size;
  const uint16_t scale = u16_at(b.data() + 352);
  // A stored scale of 0 gives zoom 1 when a cell size is set, and the final 1 prevents a zero
  // divisor. A cell size of 64 with a scale of 32 gives 2.
  pl.zoom = static_cast<float>(cell) / static_cast<float>(scale ? scale : cell ? cell : 1);
  pl.view_x = static_cast<int16_t>(cell * u16_at(b.data() + 354));
  pl.view_y = static_cast<int16_t>(cell * u16_at(b.data() + 356));
  pl.view_values = {};
  pl.landing_cell_x = pl.landing_cell_y = -1;
  // Option 0 takes byte 368 (358 + 10); option 2 has source -1 and becomes 0.
  for (int k = 0; k < display_option_count; ++k)
    pl.display_options[k] = display_sources[k] < 0 ? 0 : b[358 + display_sources[k]];
  pl.colour = slot_colours[slot];
  pl.seen_colours = {own_colour_entry, slot_colours[0], slot_colours[1], slot_colours[2], slot_colours[3]};
  pl.colour_indexes = {238, 0, 0, 0, 0};
  pl.credits = s.credits[slot];
  pl.start_credits = g.rules.starting_gold;
  pl.selection = {-1};
  pl.selection_count = 1;
  for (auto& group : pl.groups) group.clear();
  for (bookmarktyp& m : pl.bookmarks) m.x = -1;
  pl.message_log.clear();
  pl.upgrades.assign(g.unit_type_count, typunupd{});
  pl.shop_copy.assign(g.unit_type_count, typunupd{});
  pl.purchase_count = 0;
  AllocRazveds(pl.reconnaissance, first_game_side, first_game_side);
  for (auto& counters : pl.scan_counters) counters.assign(first_game_cells, 0);
  pl.survey_map.assign(first_game_cells, 0);
  // The survey mask has one bit per slot, so the shift uses slot and not the player number p: mask
  // 5 marks the cell for slots 0 and 2.
  for (int32_t c = 0; c < first_game_cells; ++c)
    pl.survey_map[c] = (first_game_cell(s, c % first_game_side, c / first_game_side).survey >> slot) & 1;
  pl.research_points = {};
  pl.research_levels = {};
  pl.working_centres = {};
}

// The cell of the unit that a mobile builder stands on: the nearest unit
// object before it that it contains.
void builder_position(const saveorec& s, const first_game_object& o, typunits& u) {
  // A container first met in a unit's data is stored inside it and gets the higher number, which
  // is why the search runs down from the builder's own number. Without a match x and y stay as the
  // new record has them.
  for (size_t n = o.number; n-- > 1;) {
    const first_game_object& other = s.objects[n];
    if (other.klass == 5 && other.container_ref == o.number) {
      u.x = static_cast<int16_t>(other.x);
      u.y = static_cast<int16_t>(other.y);
      return;
    }
  }
}

int32_t kind_digit(int32_t t) { return t >= 0 && t < first_game_type_count && unit_rows[t].kind[1] == '2' ? 2 : 1; }

// Needs a non-empty build list, and u.x and u.y already set, as they become the site. Just the
// first entry is queued; the turns left come from block byte 82 and both speeds from byte 114.
void queue_builder(typunits& u, const first_game_object& o, int32_t k) {
  const int32_t t = o.builds[0];
  bldqtyp& q = u.build_queue[0];
  kv_assign(q.type_name, vfs_lower(first_game_own_type(t)));
  q.site_x = u.x;
  q.site_y = u.y;
  q.size = kind_digit(t);
  q.site_flag = q.reverse = 0;
  q.turns_left = o.block[82];
  q.work_left = 3;
  q.materials_left = 3;
  q.current_speed = o.block[114];
  q.materials_per_turn = 3;
  q.progress_per_turn = 3;
  q.order_speed = o.block[114];
  q.plate_id = 0;
  q.rope_id = k - 1;
  q.cone_id = 0;
  u.building = 1;
  u.queue_length = 1;
  u.res.need[res_materials - 1] = static_cast<int16_t>(q.materials_per_turn);
}

// Expects a type for which converts holds, since the row and its own type are used untested. The
// record is returned with carrier still holding an object number of the file, which convert_units
// must turn into a unit slot.
std::unique_ptr<typunits> convert_unit(const saveorec& s, const first_game_object& o, int32_t k,
                                       const std::array<int32_t, first_game_slots>& numbers) {
  auto rec = std::make_unique<typunits>();
  typunits& u = *rec;
  const int32_t t = o.unit_type;
  const unit_row& row = unit_rows[t];
  const first_game_object* stats = object(s, o.stats_ref, 6);
  const auto& b = o.block;
  u.id = k;
  // A unit is dead when its stats give a non-zero maximum and its current hits are 0. One without
  // stats, or with a maximum of 0, counts as alive.
  u.alive = !(stats && stat(stats, 2) != 0 && b[90] == 0);
  kv_assign(u.type_name, vfs_lower(row.own_type));
  kv_assign(u.own_name, row.name);
  u.serial = b[5];
  const uint8_t slot = b[4];
  const bool owned = slot < first_game_slots && numbers[slot] >= 0;
  // A slot of 4 or more, or one that takes no part, leaves the unit without an owner (-1).
  u.owner = static_cast<int16_t>(owned ? numbers[slot] : -1);
  u.bonus_index = static_cast<int16_t>(owned ? slot_clan(s, slot) : 0);
  const bool mobile_builder = !o.builds.empty() && row.kind[0] == 'U';
  if (mobile_builder) {
    builder_position(s, o, u);
  } else {
    u.x = static_cast<int16_t>(o.x);
    u.y = static_cast<int16_t>(o.y);
  }
  const first_game_object* path = object(s, o.path_ref, 4);
  u.moving = u.paused = path ? 1 : 0;
  u.destination_x = path ? static_cast<int16_t>(path->dest_x) : u.x;
  u.destination_y = path ? static_cast<int16_t>(path->dest_y) : u.y;
  u.work_cell_x = static_cast<int16_t>(o.x);
  u.work_cell_y = static_cast<int16_t>(o.y);
  // A mobile builder takes the size of what it builds: at work on a Power Plant ("B2") it has size
  // 2, though its own row says "U1".
  u.footprint_size = static_cast<uint8_t>(kind_digit(mobile_builder ? o.builds[0] : t));
  u.body_direction = b[7];
  u.turret_direction = b[54];
  u.working = 1;
  u.armed = 1;
  u.stored = b[21] != 0;
  u.carrier = o.container_ref;
  // A unit without its stats takes the maximum values of its own type.
  const typunitsdb* type = TypeRecord(FindUnitType(kv_view(u.type_name)));
  if (!stats && type) {
    u.maximum_values = type->base_values;
    u.maximum_values.fuel = u.maximum_values.area = 0;
    u.current_values = u.maximum_values;
  }
  if (stats) {
    parstyp& m = u.maximum_values;
    m.cost = static_cast<int16_t>(stat(stats, 0));
    m.hits = static_cast<int16_t>(stat(stats, 2));
    m.armor = static_cast<int16_t>(stat(stats, 4));
    m.attack = static_cast<int16_t>(stat(stats, 6));
    m.speed = static_cast<int16_t>(stat(stats, 8));
    m.range = static_cast<int16_t>(stat(stats, 10));
    m.shots = static_cast<int16_t>(stat(stats, 12));
    m.scan = static_cast<int16_t>(stat(stats, 15));
    m.ammo = static_cast<int16_t>(stat(stats, 19));
    // Copied whole first, so that armor, attack, range and the rest start at their maximum; the
    // lines below then put the stored speed, hits and shots in place.
    u.current_values = m;
  }
  u.current_values.speed = static_cast<int16_t>(10 * b[91]);
  u.current_values.hits = std::min<int16_t>(b[90], u.maximum_values.hits);
  u.current_values.shots = b[92];
  // Cargo beyond what the unit's type can hold is not kept.
  const int32_t kind = cargo_kind(t);
  // A stored 30 against a cap of 25 keeps 25; a negative cap counts as 0.
  if (kind && type)
    u.res.stock[kind - 1] = static_cast<int16_t>(
        std::min<int32_t>(u16_at(b.data() + 94), std::max<int16_t>(type->resource_block.cap[kind - 1], 0)));
  if (mobile_builder) queue_builder(u, o, k);
  return rec;
}

// Works in two passes because a carrier may come later in the table than the unit it holds. The
// first builds the units and notes the slot of each converted object; the second replaces the
// object numbers in carrier by those slots.
void convert_units(gametyp& g, const saveorec& s) {
  const auto numbers = player_numbers(s);
  std::vector<int32_t> slot_of(s.objects.size(), -1);
  g.units.clear();
  for (const first_game_object& o : s.objects) {
    // The same test as the count of convertible_units in read_first_game_save; change both
    // together, or the list shows another number than the load produces.
    if (o.number == 0 || o.number < s.last_before_lists || o.klass != 5 || !converts(o.unit_type)) continue;
    const auto k = static_cast<int32_t>(g.units.size());
    slot_of[o.number] = k;
    g.units.push_back(convert_unit(s, o, k, numbers));
  }
  g.unit_slot_count = static_cast<int32_t>(g.units.size());
  for (auto& u : g.units) {
    // A carrier that was not converted has -1 in slot_of, so its unit ends without one, as do dead
    // units and units not stored.
    const bool resolves = u->alive && u->stored && u->carrier > 0 && static_cast<size_t>(u->carrier) < slot_of.size();
    u->carrier = resolves ? slot_of[u->carrier] : -1;
    // Only a carrier of the unit's own player holds it; else it stands on its cell.
    if (u->carrier >= 0 && !(g.units[u->carrier]->alive && g.units[u->carrier]->owner == u->owner)) u->carrier = -1;
    if (u->carrier < 0) u->stored = 0;
  }
}

// The whole load after the file was parsed and checked; false (game halted)
// when the map does not load.
bool load_into_game(gametyp& g, const saveorec& s) {
  g.units.clear();
  // The cell arrays below and the file's cell numbers assume 112 by 112, so a map of another size
  // is refused like one that does not load.
  if (!LoadMapProc(kv_text(g.map_name)) || g.map_width != first_game_side || g.map_height != first_game_side) {
    WriteLog(tag, Translate("mm-map") + " " + kv_text(g.map_name) + " " + Translate("ldgam-nfoe"));
    g.map_name = stringkv{};
    hooks.HaltGameProc();
    return false;
  }
  g.resources.assign(first_game_cells, resrec{});
  g.cell_unit_lists.assign(first_game_side, std::vector<aunu>(first_game_side));
  const auto numbers = player_numbers(s);
  for (int k = 0; k < first_game_slots; ++k)
    if (numbers[k] >= 0) fill_player(g, s, k, numbers[k]);
  fix_loaded_game(g, 0);
  for (int32_t c = 0; c < first_game_cells; ++c) {
    const first_game_cell_info cell = first_game_cell(s, c % first_game_side, c / first_game_side);
    // The deposit's value goes first here, while first_game_cell_info lists its kind first.
    g.resources[c] = {cell.value, cell.kind};
  }
  convert_units(g, s);
  fix_loaded_game(g, 1);
  for (const auto& u : g.units)
    if (u && u->alive) hooks.ResBalanceAroundProc(u->x, u->y, u->size, -1);
  // An import that the state check refuses is refused whole.
  if (!logged_faults(game_state_faults())) return true;
  hooks.HaltGameProc();
  return false;
}

}  // namespace

std::string first_game_own_type(int32_t type) { return converts(type) ? unit_rows[type].own_type : ""; }

first_game_cell_info first_game_cell(const saveorec& s, int32_t x, int32_t y) {
  first_game_cell_info info;
  const size_t c = static_cast<size_t>(x) + static_cast<size_t>(first_game_side) * static_cast<size_t>(y);
  // y needs no upper test of its own: at 112, c is at least 12544, and 2 * c + 1 lies past the
  // 25088 bytes of map_cells. Cells off the map give an empty record.
  if (x < 0 || y < 0 || x >= first_game_side || 2 * c + 1 >= s.map_cells.size()) return info;
  const uint8_t d = s.map_cells[2 * c];
  // Each deposit kind has a run of 16 codes, and the place in the run is the value: 0x45 is gold
  // with value 4. Other codes mean no deposit.
  if (d >= 0x21 && d <= 0x30) info = {res_fuel, static_cast<uint8_t>(d - 0x21), 0};
  if (d >= 0x41 && d <= 0x50) info = {res_gold, static_cast<uint8_t>(d - 0x41), 0};
  if (d >= 0x81 && d <= 0x90) info = {res_materials, static_cast<uint8_t>(d - 0x81), 0};
  // Set after the deposit, whose assignment resets survey to 0. The mask sits in bits 2 to 5, so
  // 0x14 gives 5, slots 0 and 2.
  info.survey = (s.map_cells[2 * c + 1] >> 2) & 0x0F;
  return info;
}

// s is reset and then filled as the parse goes, so after a false result it may hold part of a file
// and must not be converted.
bool read_first_game_save(saveorec& s, const uint8_t* data, size_t length) {
  s = saveorec{};
  parse_state ps{s, make_reader(data, length)};
  // Number 0 means no object, so an unused entry takes its place and new objects start at 1.
  s.objects.resize(1);
  s.format = get_u16(ps.r);
  if (ps.r.bad || (s.format != 69 && s.format != 70) || !read_header(ps)) return false;
  for (int k = 0; k < first_game_slots; ++k) {
    s.credits[k] = get_u16(ps.r);
    if (!read_ref_list(ps, first_game_slot_refs) || !read_ref_list(ps, get_u16(ps.r))) return false;
  }
  // Marks the numbering reached before the four closing lists; units with lower numbers are not
  // converted.
  s.last_before_lists = s.last_object;
  for (int list = 0; list < 4; ++list)
    if (!read_ref_list(ps, get_u16(ps.r))) return false;
  for (const first_game_object& o : s.objects)
    if (o.number >= s.last_before_lists && o.number > 0 && o.klass == 5 && converts(o.unit_type))
      ++s.convertible_units;
  s.tail.assign(data + ps.r.pos, data + length);
  return true;
}

void free_first_game_save(saveorec& s) {
  s.objects.clear();
  s.objects.shrink_to_fit();
  s.tail.clear();
  s.tail.shrink_to_fit();
}

bool do_load_korvan_savefile(gametyp& g, const std::string& path, int32_t mode) {
  return kv_guard(tag, "do_load_korvan_savefile", false, [&] {
    std::vector<uint8_t> file;
    uint32_t time = 0;
    // The size test must come before u16_at, which reads two bytes. Testing the format here
    // refuses other files before the large saveorec is allocated.
    if (!read_save_bytes(path, file, time) || file.size() < 2 || (u16_at(file.data()) != 69 && u16_at(file.data()) != 70))
      return false;
    auto s = std::make_unique<saveorec>();
    const bool parsed = read_first_game_save(*s, file.data(), file.size());
    file = {};
    // The conversion depends on these tests: planet 24 would index a fifth family in a table of
    // four, and without a slot taking part there is no player to make current.
    if (!parsed || s->header[31] >= 24 || s->taking_part == 0) return false;
    const bool known = unit_set_listed(kv_str(original_set));
    if (mode >= 1 && !known) {
      // Nothing of the game was touched yet, so it plays on.
      WriteLog(tag, std::string("UnitSet not found: ") + original_set);
      return false;
    }
    fill_game_fields(g, *s);
    // The import carries no save time; the file's own serves the list.
    g.save_time = time;
    // fill_game_fields clears load_flags, so both flags are set after it.
    g.load_flags[3] = known;
    g.load_flags[2] = map_listed(g.map_name);
    if (mode >= 1) return load_into_game(g, *s);
    const auto numbers = player_numbers(*s);
    for (int k = 0; k < first_game_slots; ++k)
      if (numbers[k] >= 0) fill_player(g, *s, k, numbers[k]);
    return true;
  });
}
