#include "core/persist/game_serialisation.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/persist/load_seams.h"
#include "core/rules/movement.h"
#include "core/rules/scan_fog.h"
#include "foundation/text/crc32.h"
#include "foundation/text/num_text.h"
#include "foundation/text/random.h"
#include "foundation/vfs/vfs_paths.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr int32_t msg_turn = 1;

// Smallest stream sizes of repeated items, for the count checks.
constexpr size_t upgrade_bytes = 4 + 4 + 4 + 24 + 4;
constexpr size_t log_entry_bytes = 4 + 1 + 12 * 4;
constexpr size_t memory_bytes = 1 + 4 + 4;
constexpr size_t purchase_bytes = 4 + 4;

std::string version_text(int32_t version) { return "KVS-" + int_to_str(version); }

size_t cells_of(const gametyp& g) { return static_cast<size_t>(g.map_width) * g.map_height; }

void put_kv(save_writer& w, const stringkv& s) { put_text(w, kv_view(s)); }
void get_kv(save_reader& r, stringkv& s) { kv_assign(s, get_text(r)); }
void get_kv_lower(save_reader& r, stringkv& s) { kv_assign(s, vfs_lower(get_text(r))); }

void put_ints(save_writer& w, const int32_t* v, size_t n) {
  for (size_t i = 0; i < n; ++i) put_int(w, v[i]);
}
void get_ints(save_reader& r, int32_t* v, size_t n) {
  for (size_t i = 0; i < n; ++i) v[i] = get_int(r);
}

void put_list(save_writer& w, const std::vector<int32_t>& v) {
  put_int(w, static_cast<int32_t>(v.size()));
  put_ints(w, v.data(), v.size());
}
void get_list(save_reader& r, std::vector<int32_t>& v) {
  v.assign(static_cast<size_t>(get_count(r, INT32_MAX, 4)), 0);
  get_ints(r, v.data(), v.size());
}

void put_colour(save_writer& w, const crgb& c) {
  put_int(w, c.b);
  put_int(w, c.g);
  put_int(w, c.r);
}
void get_colour(save_reader& r, crgb& c) {
  c.b = static_cast<uint8_t>(get_int(r));
  c.g = static_cast<uint8_t>(get_int(r));
  c.r = static_cast<uint8_t>(get_int(r));
}

// --- block 1 ---------------------------------------------------------------

void write_rules(save_writer& w, const gametyp& g) {
  const rulestyp& ru = g.rules;
  put_kv(w, ru.unit_set);
  for (int32_t v : {ru.moratorium_length, ru.moratorium_type, ru.deposit_amount, ru.starting_gold}) put_int(w, v);
  for (uint8_t b : {ru.fuel, ru.fuel_transfer, ru.firing_uses_fuel, ru.start_with_radar, ru.no_survey,
                    ru.build_base, ru.no_military_purchases, ru.no_password, ru.expensive_fuel, ru.central_scan})
    put_byte(w, b);
  if (w.version > save_version_opening) {
    put_int(w, g.opening_turns);
    put_byte(w, g.opening_over);
  }
  for (uint8_t b : {ru.unloading_flag_1, ru.unloading_flag_2, ru.unloading_flag_4, ru.unloading_flag_8})
    put_byte(w, b);
  put_ints(w, ru.price_factors.data(), ru.price_factors.size());
  put_ints(w, ru.deposit_richness.data() + 1, 3);
  put_marker(w);
}

void write_player_header(save_writer& w, const gametyp& g, const plrtyp& pl) {
  put_int(w, pl.kind);
  put_kv(w, pl.name);
  put_kv(w, pl.password_digest);
  for (uint8_t b : {pl.present, pl.landed, pl.setup_pending, pl.setup_done}) put_byte(w, b);
  put_int(w, pl.clan);
  put_byte(w, pl.marking);
  for (uint8_t a : pl.alliances) put_byte(w, a);
  put_byte(w, pl.surrendered);
  put_double(w, pl.zoom);
  for (int32_t v : {pl.view_x, pl.view_y, pl.view_values[0], pl.view_values[1], pl.landing_cell_x,
                    pl.landing_cell_y})
    put_int(w, v);
  for (uint8_t o : pl.display_options) put_int(w, o);
  put_colour(w, pl.colour);
  for (int32_t i = 0; i <= g.player_count; ++i)
    put_colour(w, static_cast<size_t>(i) < pl.seen_colours.size() ? pl.seen_colours[i] : crgb{});
  put_int(w, pl.credits);
  put_int(w, pl.start_credits);
  put_list(w, pl.selection);
  for (const auto& group : pl.groups) put_list(w, group);
  for (const bookmarktyp& b : pl.bookmarks) {
    put_int(w, b.x);
    put_int(w, b.y);
    put_double(w, b.zoom);
  }
  const int32_t n = std::clamp(pl.purchase_count, 0, purchase_max);
  put_int(w, n);
  for (int32_t i = 0; i < n; ++i) {
    put_kv(w, pl.purchase_list[i].unit_type_name);
    put_int(w, pl.purchase_list[i].cargo);
  }
  put_ints(w, pl.research_points.data(), research_topics);
  put_ints(w, pl.research_levels.data(), research_topics);
  put_marker(w);
}

// --- block 2 ---------------------------------------------------------------

void write_upgrades(save_writer& w, plrtyp& pl, int32_t p) {
  if (pl.upgrades.size() < static_cast<size_t>(game.unit_type_count)) pl.upgrades.resize(game.unit_type_count);
  for (int32_t t = 0; t < game.unit_type_count; ++t) {
    typunupd& e = pl.upgrades[t];
    const typunitsdb* type = TypeRecord(t);
    int32_t lost = 0;
    if (type) {
      e.type_name = type->name;
      if (static_cast<size_t>(p) < type->built.size()) e.built_count = static_cast<int16_t>(type->built[p]);
      if (static_cast<size_t>(p) < type->lost.size()) lost = type->lost[p];
    }
    put_kv(w, e.type_name);
    put_int(w, e.version);
    put_int(w, e.built_count);
    put_values(w, e.values);
    put_int(w, lost);
  }
}

void write_recon_cell(save_writer& w, const razvedtyp& c) {
  put_byte(w, c.seen);
  if (!c.seen) return;
  put_int(w, static_cast<int32_t>(c.memory.size()));
  for (const razvunittyp& m : c.memory) {
    put_byte(w, m.shown);
    put_int(w, m.type_index);
    if (w.version >= save_version_layers) put_int(w, m.layer);
    put_int(w, m.owner);
  }
}

const razvedtyp* recon_cell(const plrtyp& pl, int32_t x, int32_t y) {
  if (static_cast<size_t>(x) >= pl.reconnaissance.size()) return nullptr;
  const auto& column = pl.reconnaissance[x];
  return static_cast<size_t>(y) < column.size() ? &column[y] : nullptr;
}

void write_player_world(save_writer& w, plrtyp& pl, int32_t p) {
  write_upgrades(w, pl, p);
  put_int(w, static_cast<int32_t>(pl.message_log.size()));
  for (const logmsgtyp& m : pl.message_log) {
    put_int(w, m.player);
    put_byte(w, m.kind);
    for (int16_t v : m.first_unit) put_int(w, v);
    for (int16_t v : m.second_unit) put_int(w, v);
  }
  put_int(w, game.map_width);
  put_int(w, game.map_height);
  static const razvedtyp unseen;
  for (int32_t y = 0; y < game.map_height; ++y)
    for (int32_t x = 0; x < game.map_width; ++x) {
      const razvedtyp* c = recon_cell(pl, x, y);
      write_recon_cell(w, c ? *c : unseen);
    }
  const size_t cells = cells_of(game);
  put_int(w, static_cast<int32_t>(cells));
  for (size_t c = 0; c < cells; ++c) put_int(w, c < pl.survey_map.size() ? pl.survey_map[c] : 0);
  put_marker(w);
}

void write_resource_layer(save_writer& w) {
  const size_t cells = cells_of(game);
  for (size_t c = 0; c < cells; ++c) {
    const resrec d = c < game.resources.size() ? game.resources[c] : resrec{};
    put_int(w, d.amount_minus_one);
    put_int(w, d.resource_type);
  }
  put_marker(w);
}

void write_queue_entry(save_writer& w, const bldqtyp& q) {
  put_kv(w, q.type_name);
  for (int32_t v : {q.site_x, q.site_y, q.size}) put_int(w, v);
  put_byte(w, q.site_flag);
  put_byte(w, q.reverse);
  for (int32_t v : {q.turns_left, q.work_left, q.materials_left, q.current_speed, q.materials_per_turn,
                    q.progress_per_turn, q.order_speed, q.plate_id, q.rope_id, q.cone_id})
    put_int(w, v);
}

void write_unit(save_writer& w, const typunits& u) {
  put_kv(w, u.type_name);
  put_kv(w, u.own_name);
  for (int32_t v : {u.serial, u.bonus_index, u.version, u.owner, u.x, u.y, u.destination_x, u.destination_y,
                    u.work_cell_x, u.work_cell_y})
    put_int(w, v);
  put_int(w, u.footprint_size);
  put_int(w, u.pixel_offset_x);
  put_int(w, u.pixel_offset_y);
  put_int(w, u.body_direction);
  put_int(w, u.turret_direction);
  put_int(w, u.altitude);
  put_double(w, u.pixel_speed);
  for (uint8_t b : {u.flag4_copy, u.moving, u.in_transit, u.working, u.saved_byte_1, u.braking, u.saved_byte_2,
                    u.paused, u.doomed, u.laying_mines, u.clearing_mines})
    put_byte(w, b);
  for (uint8_t m : u.marks) put_byte(w, m);
  for (uint8_t b : {u.auto_survey, u.clearing, u.stored}) put_byte(w, b);
  put_int(w, u.carrier);
  put_byte(w, u.armed);
  put_byte(w, u.hit);
  put_values(w, u.maximum_values);
  put_values(w, u.current_values);
  put_block(w, u.res);
  for (int32_t v : {u.disabled_turns, u.target_x, u.target_y, u.order_kind}) put_int(w, v);
  put_int(w, static_cast<int32_t>(u.order_a));
  put_int(w, static_cast<int32_t>(u.order_b));
  if (w.version >= save_version_layers) put_byte(w, u.order_pending);
  for (uint8_t d : u.detected) put_int(w, static_cast<int8_t>(d));
  put_byte(w, u.exposed);
  put_byte(w, u.fired_upon);
  for (int32_t v : {u.clearing_turns, u.rubble_id, u.marker_id, static_cast<int32_t>(u.rubble_materials)})
    put_int(w, v);
  put_byte(w, u.building);
  put_byte(w, u.job_done);
  const int32_t n = std::clamp(u.queue_length, 0, build_queue_max);
  put_int(w, n);
  for (int32_t i = 0; i < n; ++i) write_queue_entry(w, u.build_queue[i]);
  put_int(w, u.build_value);
  put_int(w, u.research_topic);
}

void write_unit_slots(save_writer& w) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = static_cast<size_t>(id) < game.units.size() ? game.units[id].get() : nullptr;
    if (!u || !u->alive) {
      put_int(w, static_cast<int32_t>(save_slot_empty));
      continue;
    }
    put_int(w, static_cast<int32_t>(save_slot_unit));
    write_unit(w, *u);
  }
  put_marker(w);
}

size_t write_header_block(save_writer& w) {
  put_text(w, version_text(w.version));
  put_byte(w, game.rules.debug);
  put_kv(w, game.map_name);
  const size_t slot_pos = w.data.size();
  put_int(w, 0);
  put_int(w, 0);
  put_int(w, game.game_state);
  put_kv(w, game.game_name);
  for (int32_t v : {game.turn, game.current_player, game.player_count, game.unit_type_count, game.unit_slot_count})
    put_int(w, v);
  put_int(w, static_cast<int32_t>(SaveClockProc()));
  write_rules(w, game);
  for (int32_t p = 0; p < game.player_count; ++p) write_player_header(w, game, game.players[p]);
  return slot_pos;
}

// --- reading ---------------------------------------------------------------

void read_upgrades(plrtyp& pl, int32_t type_count, save_reader& r) {
  if (static_cast<size_t>(type_count) * upgrade_bytes > bytes_left(r)) {
    r.bad = true;
    return;
  }
  pl.upgrades.assign(type_count, typunupd{});
  pl.shop_copy.assign(type_count, typunupd{});
  for (typunupd& e : pl.upgrades) {
    get_kv_lower(r, e.type_name);
    e.version = static_cast<int16_t>(get_int(r));
    e.built_count = static_cast<int16_t>(get_int(r));
    get_values(r, e.values);
    e.lost_count = static_cast<int16_t>(get_int(r));
  }
}

void read_message_log(plrtyp& pl, save_reader& r) {
  pl.message_log.assign(get_count(r, INT32_MAX, log_entry_bytes), logmsgtyp{});
  for (logmsgtyp& m : pl.message_log) {
    m.player = static_cast<int16_t>(get_int(r));
    m.kind = get_byte(r);
    for (int16_t& v : m.first_unit) v = static_cast<int16_t>(get_int(r));
    for (int16_t& v : m.second_unit) v = static_cast<int16_t>(get_int(r));
  }
}

void read_recon_cell(razvedtyp& c, save_reader& r) {
  c.seen = get_flag(r);
  c.memory.clear();
  if (!c.seen) return;
  c.memory.assign(get_count(r, INT32_MAX, memory_bytes), razvunittyp{});
  for (razvunittyp& m : c.memory) {
    m.shown = get_flag(r);
    m.type_index = get_int(r);
    m.layer = r.version >= save_version_layers ? get_int(r) : 0;
    m.owner = static_cast<int16_t>(get_int(r));
  }
}

// The map size of a player's second part: equal to g's, or g's when unset.
bool take_map_size(gametyp& g, save_reader& r) {
  const int32_t w = get_int(r);
  const int32_t h = get_int(r);
  if (r.bad || w < 1 || h < 1 || w > save_map_side_max || h > save_map_side_max) return false;
  if (g.map_width == 0 && g.map_height == 0) {
    g.map_width = w;
    g.map_height = h;
  }
  return w == g.map_width && h == g.map_height && cells_of(g) <= bytes_left(r);
}

void read_queue_entry(bldqtyp& q, save_reader& r) {
  get_kv_lower(r, q.type_name);
  q.type_index = FindUnitType(kv_view(q.type_name));
  for (int32_t* v : {&q.site_x, &q.site_y, &q.size}) *v = get_int(r);
  q.site_flag = get_flag(r);
  q.reverse = get_flag(r);
  for (int32_t* v : {&q.turns_left, &q.work_left, &q.materials_left, &q.current_speed, &q.materials_per_turn,
                     &q.progress_per_turn, &q.order_speed, &q.plate_id, &q.rope_id, &q.cone_id})
    *v = get_int(r);
}

void read_unit(typunits& u, save_reader& r) {
  get_kv_lower(r, u.type_name);
  get_kv(r, u.own_name);
  for (int16_t* v : {&u.serial, &u.bonus_index, &u.version, &u.owner, &u.x, &u.y, &u.destination_x,
                     &u.destination_y, &u.work_cell_x, &u.work_cell_y})
    *v = static_cast<int16_t>(get_int(r));
  u.footprint_size = static_cast<uint8_t>(get_int(r));
  u.pixel_offset_x = get_int(r);
  u.pixel_offset_y = get_int(r);
  u.body_direction = static_cast<uint8_t>(get_int(r));
  u.turret_direction = static_cast<uint8_t>(get_int(r));
  u.altitude = static_cast<int16_t>(get_int(r));
  u.pixel_speed = get_double(r);
  for (uint8_t* b : {&u.flag4_copy, &u.moving, &u.in_transit, &u.working, &u.saved_byte_1, &u.braking,
                     &u.saved_byte_2, &u.paused, &u.doomed, &u.laying_mines, &u.clearing_mines})
    *b = get_flag(r);
  for (uint8_t& m : u.marks) m = get_flag(r);
  for (uint8_t* b : {&u.auto_survey, &u.clearing, &u.stored}) *b = get_flag(r);
  u.carrier = get_int(r);
  u.armed = get_flag(r);
  u.hit = get_flag(r);
  get_values(r, u.maximum_values);
  get_values(r, u.current_values);
  get_block(r, u.res);
  for (int32_t* v : {&u.disabled_turns, &u.target_x, &u.target_y, &u.order_kind}) *v = get_int(r);
  u.order_a = static_cast<uint32_t>(get_int(r));
  u.order_b = static_cast<uint32_t>(get_int(r));
  u.order_pending = r.version >= save_version_layers ? get_flag(r) : 0;
  for (uint8_t& d : u.detected) d = static_cast<uint8_t>(get_int(r));
  u.exposed = get_flag(r);
  u.fired_upon = get_flag(r);
  for (int32_t* v : {&u.clearing_turns, &u.rubble_id, &u.marker_id}) *v = get_int(r);
  u.rubble_materials = static_cast<int16_t>(get_int(r));
  u.building = get_flag(r);
  u.job_done = get_flag(r);
  u.queue_length = get_count(r, build_queue_max, 4);
  for (int32_t i = 0; i < u.queue_length; ++i) read_queue_entry(u.build_queue[i], r);
  u.build_value = get_int(r);
  u.research_topic = static_cast<int16_t>(get_int(r));
}

// --- fix-ups ---------------------------------------------------------------

// Puts each upgrade entry at the index of its type in the loaded set; entries
// of vanished types are dropped, new types get cleared ones.
void match_upgrades(std::vector<typunupd>& list, int32_t file_count, int32_t count) {
  list.resize(count);
  for (int32_t t = file_count; t < count; ++t) list[t] = typunupd{};
  std::vector<typunupd> old(count);
  std::swap(old, list);
  for (const typunupd& e : old) {
    const int32_t t = FindUnitType(kv_view(e.type_name));
    if (t >= 0 && t < count) list[t] = e;
  }
}

// The loaded set's index of every type index of the file (-1 when gone),
// read from the names in the player's upgrade list before it is matched.
std::vector<int32_t> type_index_map(const plrtyp& pl) {
  std::vector<int32_t> map;
  for (const typunupd& e : pl.upgrades) map.push_back(FindUnitType(kv_view(e.type_name)));
  return map;
}

// Remembered units follow their types to the loaded set's indexes; those of
// vanished types are forgotten.
void remap_memory(plrtyp& pl, const std::vector<int32_t>& map) {
  for (auto& column : pl.reconnaissance)
    for (razvedtyp& c : column) {
      for (razvunittyp& m : c.memory)
        m.type_index = m.type_index >= 0 && static_cast<size_t>(m.type_index) < map.size() ? map[m.type_index] : -1;
      std::erase_if(c.memory, [](const razvunittyp& m) { return m.type_index < 0; });
    }
}

void fix_players(gametyp& g) {
  if (g.current_player < 0 || g.current_player >= g.player_count) g.current_player = 0;
  const int32_t file_count = g.unit_type_count;
  LoadUnitsDBProc();
  const int32_t count = static_cast<int32_t>(sysrec.unit_type_table.size());
  g.unit_type_count = count;
  for (int32_t p = 0; p < g.player_count; ++p) {
    plrtyp& pl = g.players[p];
    remap_memory(pl, type_index_map(pl));
    match_upgrades(pl.upgrades, file_count, count);
    match_upgrades(pl.shop_copy, file_count, count);
    for (int32_t t = 0; t < count; ++t) {
      typunitsdb& type = sysrec.unit_type_table[t];
      if (type.built.size() < max_players) type.built.resize(max_players);
      if (type.lost.size() < max_players) type.lost.resize(max_players);
      type.built[p] = pl.upgrades[t].built_count;
      type.lost[p] = pl.upgrades[t].lost_count;
    }
  }
}

void bind_unit_type(typunits& u, int32_t id, int32_t t) {
  const typunitsdb& type = sysrec.unit_type_table[t];
  u.type_index = static_cast<int16_t>(t);
  u.id = id;
  u.graphics_index = -1;
  if (!TestProp(&u, 0)) u.working = 1;
  u.movement_class = type.movement_class;
  u.layer = type.layer;
  u.size = type.size;
  u.maximum_pixel_speed = 8 * sysrec.cell_size * (type.movement_class == move_air ? 2 : 1);
  u.domain = -1;
  u.animation_phase = static_cast<uint8_t>(random_below(16));
  u.view_offset = random_below(100) / 100.0;
  u.target_x = -1;
  u.target_y = -1;
  u.view_time = -1.0;
  u.res.cap = type.resource_block.cap;
  // A builder's materials need is its job's, as the running game last set
  // it: a mobile builder plans its first turn only at its next turn, and a
  // stopped factory keeps its job with no need; the file holds it.
  const int16_t job_need = u.res.need[res_materials - 1];
  u.res.need = type.resource_block.need;
  if (u.building && u.queue_length > 0) u.res.need[res_materials - 1] = job_need;
  u.res.prod = type.resource_block.prod;
  u.res.need_credit = type.resource_block.need_credit;
  u.res.prod_credit = type.resource_block.prod_credit;
  u.res.spare = type.resource_block.spare;
  u.maximum_values.prod = type.base_values.prod;
  u.storage = type.storage_capacities;
  // A clan bonus entry that no longer names the unit's type is looked up again.
  const typunupd* bonus = nullptr;
  if (u.owner >= 0 && u.owner < max_players) {
    const int32_t clan = game.players[u.owner].clan;
    if (clan >= 0 && static_cast<size_t>(clan) < sysrec.clan_table.size() && u.bonus_index >= 0 &&
        static_cast<size_t>(u.bonus_index) < sysrec.clan_table[clan].bonuses.size())
      bonus = &sysrec.clan_table[clan].bonuses[u.bonus_index];
  }
  if (u.bonus_index >= 0 && (!bonus || !(bonus->type_name == kv_view(u.type_name))))
    u.bonus_index = static_cast<int16_t>(ClanBonusIndex(u.owner, kv_view(u.type_name)));
}

void fix_units(gametyp& g) {
  const auto n = static_cast<int32_t>(g.units.size());
  for (int32_t id = 0; id < n; ++id) {
    typunits* u = g.units[id].get();
    if (!u) continue;
    const int32_t t = FindUnitType(kv_view(u->type_name));
    if (t < 0) {
      LogError(tag, "Unit type not in the unit set, unit dropped: " + kv_text(u->type_name));
      g.units[id].reset();
      continue;
    }
    bind_unit_type(*u, id, t);
  }
  for (auto& rec : g.units) {
    if (!rec) continue;
    typunits& u = *rec;
    const bool carrier_found = u.carrier >= 0 && u.carrier < n && g.units[u.carrier] && g.units[u.carrier]->alive;
    if (!carrier_found) u.carrier = -1;
    if (!carrier_found && u.stored) u.stored = 0;
    if (carrier_found && u.stored && g.units[u.carrier]->owner == u.owner) ++g.units[u.carrier]->stored_count;
  }
  RebuildCellLists();
  hooks.RefreshDomainsProc();
  for (int32_t p = 0; p < g.player_count; ++p) CalcscanFull(0, 0, g.map_width, g.map_height, p);
  hooks.CalcResearchProc();
  for (int32_t p = 0; p < g.player_count; ++p) hooks.CalcMiningProc(p, false);
  ReplanWaitingRoutes();
}

}  // namespace

void trim_message_logs() {
  kv_guard_void(tag, "trim_message_logs", [] {
    const int32_t c = game.turn - 10;
    if (c <= 0) return;
    for (plrtyp& pl : game.players) {
      auto& log = pl.message_log;
      auto keep = std::find_if(log.begin(), log.end(),
                               [&](const logmsgtyp& m) { return m.kind == msg_turn && m.first_unit[5] >= c; });
      log.erase(log.begin(), keep);
    }
  });
}

int32_t calc_save_size() {
  return kv_guard(tag, "calc_save_size", 0, [] {
    int64_t size = 85 + static_cast<int64_t>(version_text(save_version).size()) + game.map_name.len + game.game_name.len + game.rules.unit_set.len;
    const int64_t cells = static_cast<int64_t>(cells_of(game));
    for (int32_t p = 0; p < game.player_count; ++p) {
      const plrtyp& pl = game.players[p];
      size += 124 + 56 * game.unit_type_count + pl.name.len + pl.password_digest.len + 4 * pl.selection_count;
      for (const auto& group : pl.groups) size += 4 + 4 * static_cast<int64_t>(group.size());
      size += 4 * static_cast<int64_t>(pl.message_log.size()) + 68;
      for (const typunupd& e : pl.upgrades) size += 4 + e.type_name.len;
      size += 4 + 4 * pl.purchase_count;
      for (int32_t i = 0; i < std::clamp(pl.purchase_count, 0, purchase_max); ++i)
        size += 4 + pl.purchase_list[i].unit_type_name.len;
      size += 8 + cells;
      for (const auto& column : pl.reconnaissance)
        for (const razvedtyp& c : column)
          if (c.seen) size += 4 + 9 * static_cast<int64_t>(c.memory.size());
      size += 4 * cells + 4;
    }
    size += 8 * cells;
    for (const auto& rec : game.units) {
      if (!rec || !rec->alive) {
        size += 4;
        continue;
      }
      size += 381 + rec->type_name.len + rec->own_name.len;
      for (int32_t i = 0; i < std::clamp(rec->queue_length, 0, build_queue_max); ++i)
        size += 58 + rec->build_queue[i].type_name.len;
    }
    return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
  });
}

bool write_save_blocks(std::vector<uint8_t>& out, size_t& size1, int32_t version) {
  out.clear();
  size1 = 0;
  trim_message_logs();
  save_writer w;
  w.version = version;
  const int64_t want = 2 * static_cast<int64_t>(calc_save_size()) + 1024;
  try {
    w.data.reserve(static_cast<size_t>(want));
  } catch (const std::bad_alloc&) {
    LogError(tag, "Cannot allocate memory in SaveGame, bp=" + std::to_string(want));
    return false;
  }
  const size_t slot_pos = write_header_block(w);
  size1 = w.data.size();
  for (int32_t p = 0; p < game.player_count; ++p) write_player_world(w, game.players[p], p);
  write_resource_layer(w);
  write_unit_slots(w);
  const uint32_t second = block2_checksum(w.data, size1, w.data.size());
  patch_int(w.data, slot_pos + 4, second);
  patch_int(w.data, slot_pos, block1_checksum(w.data, size1, slot_pos));
  out = std::move(w.data);
  return true;
}

uint32_t block1_checksum(std::vector<uint8_t>& data, size_t size1, size_t slot_pos) {
  uint8_t saved[8];
  std::copy_n(data.begin() + slot_pos, 8, saved);
  std::fill_n(data.begin() + slot_pos, 8, 0);
  const uint32_t sum = ~calc_crc32(data.data(), static_cast<int64_t>(size1));
  std::copy_n(saved, 8, data.begin() + slot_pos);
  return sum;
}

uint32_t block2_checksum(const std::vector<uint8_t>& data, size_t size1, size_t total) {
  return ~calc_crc32(data.data() + size1, static_cast<int64_t>(total - size1));
}

int32_t read_save_version(save_reader& r) {
  const std::string text = get_text(r);
  r.version = text.size() > 4 ? str_to_int(std::string_view(text).substr(4)) : 0;
  return r.version;
}

void read_map_and_slots(gametyp& g, save_reader& r, size_t& slot_pos) {
  g.rules.debug = get_flag(r);
  get_kv(r, g.map_name);
  slot_pos = r.pos;
  g.first_block_checksum = static_cast<uint32_t>(get_int(r));
  g.second_block_checksum = static_cast<uint32_t>(get_int(r));
}

void read_game_fields(gametyp& g, save_reader& r) {
  g.game_state = get_int(r);
  get_kv(r, g.game_name);
  g.turn = get_int(r);
  g.current_player = get_int(r);
  g.player_count = get_int(r);
  g.unit_type_count = get_int(r);
  g.unit_slot_count = get_int(r);
  g.save_time = static_cast<uint32_t>(get_int(r));
  get_kv(r, g.rules.unit_set);
  if (g.player_count < 0 || g.player_count > max_players || g.unit_type_count < 0 ||
      g.unit_type_count > save_unit_types_max || g.unit_slot_count < 0)
    r.bad = true;
}

void read_rules_fields(gametyp& g, save_reader& r) {
  rulestyp& ru = g.rules;
  for (int32_t* v : {&ru.moratorium_length, &ru.moratorium_type, &ru.deposit_amount, &ru.starting_gold})
    *v = get_int(r);
  for (uint8_t* b : {&ru.fuel, &ru.fuel_transfer, &ru.firing_uses_fuel, &ru.start_with_radar, &ru.no_survey,
                     &ru.build_base, &ru.no_military_purchases, &ru.no_password, &ru.expensive_fuel,
                     &ru.central_scan})
    *b = get_flag(r);
  if (r.version > save_version_opening) {
    g.opening_turns = get_int(r);
    g.opening_over = get_flag(r);
  }
  for (uint8_t* b : {&ru.unloading_flag_1, &ru.unloading_flag_2, &ru.unloading_flag_4, &ru.unloading_flag_8})
    *b = get_flag(r);
  get_ints(r, ru.price_factors.data(), ru.price_factors.size());
  get_ints(r, ru.deposit_richness.data() + 1, 3);
}

void read_player_header(gametyp& g, int32_t p, save_reader& r) {
  plrtyp& pl = g.players[p];
  pl.kind = static_cast<int16_t>(get_int(r));
  get_kv(r, pl.name);
  get_kv(r, pl.password_digest);
  for (uint8_t* b : {&pl.present, &pl.landed, &pl.setup_pending, &pl.setup_done}) *b = get_flag(r);
  pl.clan = get_int(r);
  pl.marking = get_flag(r);
  for (uint8_t& a : pl.alliances) a = get_flag(r);
  pl.surrendered = get_flag(r);
  pl.zoom = get_double(r);
  for (int16_t* v : {&pl.view_x, &pl.view_y, &pl.view_values[0], &pl.view_values[1], &pl.landing_cell_x,
                     &pl.landing_cell_y})
    *v = static_cast<int16_t>(get_int(r));
  for (uint8_t& o : pl.display_options) o = static_cast<uint8_t>(get_int(r));
  get_colour(r, pl.colour);
  pl.seen_colours.assign(g.player_count + 1, crgb{});
  for (crgb& c : pl.seen_colours) get_colour(r, c);
  pl.credits = get_int(r);
  pl.start_credits = get_int(r);
  get_list(r, pl.selection);
  pl.selection_count = static_cast<int32_t>(pl.selection.size());
  for (auto& group : pl.groups) get_list(r, group);
  for (bookmarktyp& b : pl.bookmarks) {
    b.x = get_int(r);
    b.y = get_int(r);
    b.zoom = get_double(r);
  }
  pl.purchase_count = get_count(r, purchase_max, purchase_bytes);
  for (int32_t i = 0; i < pl.purchase_count; ++i) {
    pl.purchase_list[i] = buytyp{};
    get_kv_lower(r, pl.purchase_list[i].unit_type_name);
    pl.purchase_list[i].cargo = static_cast<int16_t>(get_int(r));
  }
  get_ints(r, pl.research_points.data(), research_topics);
  get_ints(r, pl.research_levels.data(), research_topics);
  pl.working_centres.fill(0);
}

void read_player_world(gametyp& g, int32_t p, save_reader& r) {
  plrtyp& pl = g.players[p];
  read_upgrades(pl, g.unit_type_count, r);
  read_message_log(pl, r);
  if (r.bad) return;
  if (!take_map_size(g, r)) {
    r.bad = true;
    return;
  }
  AllocRazveds(pl.reconnaissance, g.map_width, g.map_height);
  for (int32_t y = 0; y < g.map_height && !r.bad; ++y)
    for (int32_t x = 0; x < g.map_width && !r.bad; ++x) read_recon_cell(pl.reconnaissance[x][y], r);
  for (auto& counters : pl.scan_counters) counters.assign(cells_of(g), 0);
  const int32_t n = get_count(r, static_cast<int32_t>(cells_of(g)), 4);
  if (static_cast<size_t>(n) != cells_of(g)) {
    r.bad = true;
    return;
  }
  pl.survey_map.assign(n, 0);
  for (uint8_t& s : pl.survey_map) s = static_cast<uint8_t>(get_int(r));
}

void read_resource_layer(gametyp& g, save_reader& r) {
  const size_t cells = cells_of(g);
  if (cells * 8 > bytes_left(r)) {
    r.bad = true;
    return;
  }
  g.resources.assign(cells, resrec{});
  for (resrec& d : g.resources) {
    d.amount_minus_one = static_cast<uint8_t>(get_int(r));
    d.resource_type = static_cast<uint8_t>(get_int(r));
  }
}

void read_unit_slot(gametyp& g, int32_t slot, save_reader& r) {
  auto& rec = g.units[slot];
  rec.reset();
  if (static_cast<uint32_t>(get_int(r)) == save_slot_empty || r.bad) return;
  rec = std::make_unique<typunits>();
  rec->alive = 1;
  read_unit(*rec, r);
}

void fix_loaded_game(gametyp& g, int32_t stage) {
  kv_guard_void(tag, "fix_loaded_game", [&] {
    if (stage == 0)
      fix_players(g);
    else
      fix_units(g);
  });
}
