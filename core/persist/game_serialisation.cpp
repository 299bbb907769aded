/*
 * Turns the running game into the two blocks of a saved game and fills a game record from such
 * blocks again. Templated field lists accept either a field_writer or a field_reader, so one
 * sequence of calls fixes the stream order for both directions. Reading must follow that order:
 * the version first, because the field lists branch on it, then the game fields, whose counts size
 * what comes later. Failed checks set the reader's bad flag. Once all is read, fix_loaded_game
 * runs with stage 0 and then stage 1, since units are bound to the unit set that stage 0 loads.
 */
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
#include "core/persist/save_fields.h"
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
// A player number, a kind byte and the twelve numbers of the two unit arrays: 53 bytes.
constexpr size_t log_entry_bytes = 4 + 1 + 12 * 4;
// The layer is left out of the sum because files before save_version_layers do not hold it, so 9
// bytes is a lower bound for old and new files alike.
constexpr size_t memory_bytes = 1 + 4 + 4;
// An empty name still takes its 4-byte length, and the cargo takes 4 more.
constexpr size_t purchase_bytes = 4 + 4;
constexpr size_t queue_entry_bytes = 4;

// Gives for example "KVS-20111224"; read_save_version skips the four leading characters and reads
// the number behind them, so the prefix must keep its length.
std::string version_text(int32_t version) { return "KVS-" + int_to_str(version); }

// Widening the first factor makes the whole product size_t. The largest map a file may claim, 4096
// by 4096, gives 16777216 cells.
size_t cells_of(const gametyp& g) { return static_cast<size_t>(g.map_width) * g.map_height; }

// --- the field lists: one per record, walked by the writer and the reader ---

template <class A, class C>
void colour_fields(A& a, C& c) {
  a.ints(c.b, c.g, c.r);
}

// The debug flag, the map and the two checksum slots; returns where the slots are.
template <class A, class G, class S>
size_t map_and_slot_fields(A& a, G& g, S& first_slot, S& second_slot) {
  a.flags(g.rules.debug);
  a.text(g.map_name);
  // The offset is taken after the map name because the name's length varies. The writer needs it
  // to patch the slots once the blocks are complete.
  const size_t slot_pos = a.pos();
  a.ints(first_slot, second_slot);
  return slot_pos;
}

// save_time is a separate argument because the writer passes the current clock value while the
// reader fills the record's own field. The counts read here control the loops and list sizes of
// the later parts.
template <class A, class G, class T>
void game_fields(A& a, G& g, T& save_time) {
  a.ints(g.game_state);
  a.text(g.game_name);
  a.ints(g.turn, g.current_player, g.player_count, g.unit_type_count, g.unit_slot_count, save_time);
  a.text(g.rules.unit_set);
}

template <class A, class G>
void rules_fields(A& a, G& g) {
  auto& ru = g.rules;
  a.ints(ru.moratorium_length, ru.moratorium_type, ru.deposit_amount, ru.starting_gold);
  a.flags(ru.fuel, ru.fuel_transfer, ru.firing_uses_fuel, ru.start_with_radar, ru.no_survey, ru.build_base,
          ru.no_military_purchases, ru.no_password, ru.expensive_fuel, ru.central_scan);
  // The comparison is strict, unlike the one for layers: a file of version 20110213 itself has no
  // opening fields, and the record then keeps the values it already had.
  if (a.version() > save_version_opening) {
    a.ints(g.opening_turns);
    a.flags(g.opening_over);
  }
  a.flags(ru.unloading_flag_1, ru.unloading_flag_2, ru.unloading_flag_4, ru.unloading_flag_8);
  // Element 0 of deposit_richness is not in the stream, so reading leaves it untouched.
  a.ints(ru.price_factors, ru.deposit_richness[1], ru.deposit_richness[2], ru.deposit_richness[3]);
}

template <class A, class P>
void player_header_fields(A& a, P& pl, int32_t player_count) {
  a.ints(pl.kind);
  a.text(pl.name);
  a.text(pl.password_digest);
  a.flags(pl.present, pl.landed, pl.setup_pending, pl.setup_done);
  a.ints(pl.clan);
  a.flags(pl.marking, pl.alliances, pl.surrendered);
  a.real(pl.zoom);
  a.ints(pl.view_x, pl.view_y, pl.view_values, pl.landing_cell_x, pl.landing_cell_y, pl.display_options);
  colour_fields(a, pl.colour);
  // The number of colours follows from player_count, so the game fields must have been read and
  // range-checked before any player header.
  a.sized(pl.seen_colours, player_count + 1, [&](auto& c) { colour_fields(a, c); });
  a.ints(pl.credits, pl.start_credits);
  const auto id_list = [&](auto& ids) { a.list(ids, 4, [&](auto& id) { a.ints(id); }); };
  id_list(pl.selection);
  for (auto& group : pl.groups) id_list(group);
  for (auto& b : pl.bookmarks) {
    a.ints(b.x, b.y);
    a.real(b.zoom);
  }
  // The number of purchases is kept in purchase_count, apart from the list, so the two travel
  // together here.
  a.counted(pl.purchase_count, purchase_bytes, pl.purchase_list, [&](auto& e) {
    a.name(e.unit_type_name);
    a.ints(e.cargo);
  });
  a.ints(pl.research_points, pl.research_levels);
}

// lost: the type's losses of this player on writing, the entry's on reading.
template <class A, class E, class L>
void upgrade_fields(A& a, E& e, L& lost) {
  // The name is what ties an entry to its type after loading; the position in the list is good for
  // the file's own unit set alone.
  a.name(e.type_name);
  a.ints(e.version, e.built_count);
  a.values(e.values);
  a.ints(lost);
}

template <class A, class M>
void log_entry_fields(A& a, M& m) {
  a.ints(m.player);
  a.byte(m.kind);
  a.ints(m.first_unit, m.second_unit);
}

template <class A, class C>
void recon_cell_fields(A& a, C& c) {
  a.flags(c.seen);
  // An unseen cell ends after its flag. On reading, the flag has just been filled by the line
  // above, so writer and reader stop at the same point.
  if (!c.seen) return;
  a.list(c.memory, memory_bytes, [&](auto& m) {
    a.flags(m.shown);
    a.ints(m.type_index);
    // A field skipped here must be skipped on both sides, or all that follows would be read from
    // the wrong offset. For older files the layer keeps its default.
    if (a.version() >= save_version_layers) a.ints(m.layer);
    a.ints(m.owner);
  });
}

template <class A, class D>
void deposit_fields(A& a, D& d) {
  a.ints(d.amount_minus_one, d.resource_type);
}

// The type index is not stored; bind_unit_type looks it up from the name for the entries in use.
template <class A, class Q>
void queue_entry_fields(A& a, Q& q) {
  a.name(q.type_name);
  a.ints(q.site_x, q.site_y, q.size);
  a.flags(q.site_flag, q.reverse);
  a.ints(q.turns_left, q.work_left, q.materials_left, q.current_speed, q.materials_per_turn, q.progress_per_turn,
         q.order_speed, q.plate_id, q.rope_id, q.cone_id);
}

// Stored state of one unit. Its id is the slot position and its type index comes from the name, so
// neither is in the stream. A field added here changes the format and needs a version check like
// the one for order_pending, or older files would be read out of step.
template <class A, class U>
void unit_fields(A& a, U& u) {
  a.name(u.type_name);
  a.text(u.own_name);
  a.ints(u.serial, u.bonus_index, u.version, u.owner, u.x, u.y, u.destination_x, u.destination_y, u.work_cell_x,
         u.work_cell_y, u.footprint_size, u.pixel_offset_x, u.pixel_offset_y, u.body_direction, u.turret_direction,
         u.altitude);
  a.real(u.pixel_speed);
  a.flags(u.flag4_copy, u.moving, u.in_transit, u.working, u.saved_byte_1, u.braking, u.saved_byte_2, u.paused,
          u.doomed, u.laying_mines, u.clearing_mines, u.marks, u.auto_survey, u.clearing, u.stored);
  a.ints(u.carrier);
  a.flags(u.armed, u.hit);
  a.values(u.maximum_values);
  a.values(u.current_values);
  a.block(u.res);
  a.ints(u.disabled_turns, u.target_x, u.target_y, u.order_kind, u.order_a, u.order_b);
  if (a.version() >= save_version_layers) a.flags(u.order_pending);
  a.signed_bytes(u.detected);
  a.flags(u.exposed, u.fired_upon);
  a.ints(u.clearing_turns, u.rubble_id, u.marker_id, u.rubble_materials);
  a.flags(u.building, u.job_done);
  // The count is held in queue_length, not in the queue itself, and later code uses it as the
  // number of valid entries.
  a.counted(u.queue_length, queue_entry_bytes, u.build_queue, [&](auto& q) { queue_entry_fields(a, q); });
  a.ints(u.build_value, u.research_topic);
}

// --- writing ---------------------------------------------------------------

void write_upgrades(field_writer& a, plrtyp& pl, int32_t p) {
  // Makes the index below valid for each type; this grows the list in the running game, not in a
  // copy.
  if (pl.upgrades.size() < static_cast<size_t>(game.unit_type_count)) pl.upgrades.resize(game.unit_type_count);
  for (int32_t t = 0; t < game.unit_type_count; ++t) {
    typunupd& e = pl.upgrades[t];
    // The live counts are in the type records, indexed by player, so they are fetched here. The
    // built count is also stored in the player's entry, while the losses go to the stream alone.
    // Without a type record the entry keeps its name and built count, and the losses are written
    // as 0.
    const typunitsdb* type = TypeRecord(t);
    int32_t lost = 0;
    if (type) {
      e.type_name = type->name;
      if (static_cast<size_t>(p) < type->built.size()) e.built_count = static_cast<int16_t>(type->built[p]);
      if (static_cast<size_t>(p) < type->lost.size()) lost = type->lost[p];
    }
    upgrade_fields(a, e, lost);
  }
}

// A negative coordinate becomes a huge size_t and fails the bounds test, so it gives nullptr like
// one past the edge. The pointer leads into pl's own columns and lasts until they are resized.
const razvedtyp* recon_cell(const plrtyp& pl, int32_t x, int32_t y) {
  if (static_cast<size_t>(x) >= pl.reconnaissance.size()) return nullptr;
  const auto& column = pl.reconnaissance[x];
  return static_cast<size_t>(y) < column.size() ? &column[y] : nullptr;
}

void write_player_world(field_writer& a, plrtyp& pl, int32_t p) {
  write_upgrades(a, pl, p);
  a.list(pl.message_log, log_entry_bytes, [&](const logmsgtyp& m) { log_entry_fields(a, m); });
  // The map size is repeated for each player; take_map_size checks that all copies agree.
  a.ints(game.map_width, game.map_height);
  // Stands in for cells the player's table does not have, so the stream holds exactly width times
  // height cells whatever the table's size.
  static const razvedtyp unseen;
  // Row by row, x innermost; read_player_world must walk the cells in the same order, since no
  // coordinates are stored.
  for (int32_t y = 0; y < game.map_height; ++y)
    for (int32_t x = 0; x < game.map_width; ++x) {
      const razvedtyp* c = recon_cell(pl, x, y);
      recon_cell_fields(a, c ? *c : unseen);
    }
  const size_t cells = cells_of(game);
  a.ints(static_cast<int32_t>(cells));
  // Each survey value takes 4 bytes in the stream although it is a byte in memory; get_count on
  // the reading side checks for 4 bytes each.
  for (size_t c = 0; c < cells; ++c) a.ints(c < pl.survey_map.size() ? pl.survey_map[c] : uint8_t{0});
  put_marker(a.w);
}

void write_resource_layer(field_writer& a) {
  const size_t cells = cells_of(game);
  for (size_t c = 0; c < cells; ++c) {
    // Missing cells are written as empty deposits. The layer has no count of its own, so the
    // reader relies on one record for each map cell.
    const resrec d = c < game.resources.size() ? game.resources[c] : resrec{};
    deposit_fields(a, d);
  }
  put_marker(a.w);
}

void write_unit_slots(field_writer& a) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = static_cast<size_t>(id) < game.units.size() ? game.units[id].get() : nullptr;
    // Dead units are written as empty slots rather than skipped. The slot number is the unit's id,
    // which carriers refer to, so leaving one out would shift the ids after it.
    if (!u || !u->alive) {
      a.ints(save_slot_empty);
      continue;
    }
    a.ints(save_slot_unit);
    unit_fields(a, *u);
  }
  put_marker(a.w);
}

size_t write_header_block(field_writer& a) {
  const gametyp& g = game;
  put_text(a.w, version_text(a.version()));
  // Both slots start as 0 and are filled by write_save_blocks when the data they cover is
  // complete.
  const uint32_t empty_slot = 0;
  const size_t slot_pos = map_and_slot_fields(a, g, empty_slot, empty_slot);
  const uint32_t now = SaveClockProc();
  game_fields(a, g, now);
  rules_fields(a, g);
  put_marker(a.w);
  for (int32_t p = 0; p < g.player_count; ++p) {
    player_header_fields(a, g.players[p], g.player_count);
    put_marker(a.w);
  }
  return slot_pos;
}

// --- reading ---------------------------------------------------------------

void read_upgrades(plrtyp& pl, int32_t type_count, field_reader& a) {
  // Checked before anything is allocated. At 40 bytes an entry, a claimed 32767 types need 1310680
  // bytes left. type_count must not be negative here; read_game_fields sees to that.
  if (static_cast<size_t>(type_count) * upgrade_bytes > bytes_left(a.r)) {
    a.r.bad = true;
    return;
  }
  pl.upgrades.assign(type_count, typunupd{});
  // The shop copy is not in the stream, so it starts cleared at the same length as the upgrades.
  pl.shop_copy.assign(type_count, typunupd{});
  for (typunupd& e : pl.upgrades) upgrade_fields(a, e, e.lost_count);
}

// The map size of a player's second part: equal to g's, or g's when unset.
bool take_map_size(gametyp& g, save_reader& r) {
  const int32_t w = get_int(r);
  const int32_t h = get_int(r);
  if (r.bad || w < 1 || h < 1 || w > save_map_side_max || h > save_map_side_max) return false;
  // The first player's copy sets the size of a record that has none; the copies of later players
  // must then match it.
  if (g.map_width == 0 && g.map_height == 0) {
    g.map_width = w;
    g.map_height = h;
  }
  // Each cell needs at least its seen flag, so a map with more cells than bytes left is refused
  // before its tables are allocated.
  return w == g.map_width && h == g.map_height && cells_of(g) <= bytes_left(r);
}

// --- fix-ups ---------------------------------------------------------------

// Puts each upgrade entry at the index of its type in the loaded set; entries
// of vanished types are dropped, new types get cleared ones.
void match_upgrades(std::vector<typunupd>& list, int32_t file_count, int32_t count) {
  // With 3 types in the file and 5 in the set, entries 0 to 2 come from the file and 3 to 4 are
  // cleared.
  list.resize(count);
  for (int32_t t = file_count; t < count; ++t) list[t] = typunupd{};
  std::vector<typunupd> old(count);
  // The file's entries are now in old and list holds cleared ones, so an index that no entry
  // claims stays cleared. If two entries name the same type, the later one wins.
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
      // With a map of {2, -1, 0}, a remembered index 0 becomes 2, while 1 and the out-of-range 5
      // both become -1 and are erased below.
      for (razvunittyp& m : c.memory)
        m.type_index = m.type_index >= 0 && static_cast<size_t>(m.type_index) < map.size() ? map[m.type_index] : -1;
      std::erase_if(c.memory, [](const razvunittyp& m) { return m.type_index < 0; });
    }
}

void fix_players(gametyp& g) {
  if (g.current_player < 0 || g.current_player >= g.player_count) g.current_player = 0;
  // Kept before g.unit_type_count is overwritten with the size of the loaded set; match_upgrades
  // needs the old count.
  const int32_t file_count = g.unit_type_count;
  LoadUnitsDBProc();
  const int32_t count = static_cast<int32_t>(sysrec.unit_type_table.size());
  g.unit_type_count = count;
  for (int32_t p = 0; p < g.player_count; ++p) {
    plrtyp& pl = g.players[p];
    // Must come before match_upgrades, which reorders the list whose names translate the file's
    // indexes.
    remap_memory(pl, type_index_map(pl));
    match_upgrades(pl.upgrades, file_count, count);
    match_upgrades(pl.shop_copy, file_count, count);
    for (int32_t t = 0; t < count; ++t) {
      typunitsdb& type = sysrec.unit_type_table[t];
      if (type.built.size() < max_players) type.built.resize(max_players);
      if (type.lost.size() < max_players) type.lost.resize(max_players);
      // Moves the counts back into the type records, where write_upgrades takes them from at the
      // next save.
      type.built[p] = pl.upgrades[t].built_count;
      type.lost[p] = pl.upgrades[t].lost_count;
    }
  }
}

// A mobile builder pays each turn of its job from its own cargo; a file may
// ask more a turn than the cargo holds, which the next turn would take below
// 0. The job goes on at what the cargo pays (a game saved in play asks no
// more).
void pay_from_cargo(typunits& u) {
  if (!u.building || u.queue_length < 1 || TestProp(&u, flag_structure)) return;
  bldqtyp& q = u.build_queue[0];
  // Never below 0, because std::clamp needs its upper bound to be no less than its lower one.
  const int32_t held = std::max<int32_t>(u.res.stock[res_materials - 1], 0);
  // With 8 materials aboard, a job asking 12 a turn goes on at 8 and a need of 12 drops to 8 too;
  // a need of 5 stays 5. An empty cargo brings both to 0.
  q.materials_per_turn = std::clamp(q.materials_per_turn, 0, held);
  int16_t& need = u.res.need[res_materials - 1];
  need = static_cast<int16_t>(std::min<int32_t>(need, q.materials_per_turn));
}

// Sets what depends on the loaded unit set or is not stored. t must be a valid index into the unit
// type table. The clan is taken from the running game, so the unit must belong to it.
void bind_unit_type(typunits& u, int32_t id, int32_t t) {
  const typunitsdb& type = sysrec.unit_type_table[t];
  u.type_index = static_cast<int16_t>(t);
  u.id = id;
  u.graphics_index = -1;
  if (!TestProp(&u, flag_structure)) u.working = 1;
  u.movement_class = type.movement_class;
  u.layer = type.layer;
  u.size = type.size;
  // With a cell size of 64 this gives 512, and 1024 for air units.
  u.maximum_pixel_speed = 8 * sysrec.cell_size * (type.movement_class == move_air ? 2 : 1);
  u.domain = -1;
  u.animation_phase = static_cast<uint8_t>(random_below(16));
  u.view_offset = random_below(100) / 100.0;
  // The target read from the file is dropped here, so a loaded unit starts without one.
  u.target_x = -1;
  u.target_y = -1;
  u.view_time = -1.0;
  for (int32_t i = 0; i < u.queue_length; ++i)
    u.build_queue[i].type_index = FindUnitType(kv_view(u.build_queue[i].type_name));
  u.res.cap = type.resource_block.cap;
  // A builder's materials need is its job's, as the running game last set
  // it: a mobile builder plans its first turn only at its next turn, and a
  // stopped factory keeps its job with no need; the file holds it.
  const int16_t job_need = u.res.need[res_materials - 1];
  u.res.need = type.resource_block.need;
  if (u.building && u.queue_length > 0) u.res.need[res_materials - 1] = job_need;
  pay_from_cargo(u);
  u.res.prod = type.resource_block.prod;
  u.res.need_credit = type.resource_block.need_credit;
  u.res.prod_credit = type.resource_block.prod_credit;
  u.res.spare = type.resource_block.spare;
  // Of the maximum values, prod alone is taken from the type; the others stay as saved, upgrades
  // included.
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
  // A negative index stays as it is and is not looked up. An index outside the clan's table leaves
  // bonus null and so also leads to a new lookup.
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
  // A second pass, because a carrier may have a higher id than its cargo: all units of unknown
  // type must be gone before carriers are checked.
  for (auto& rec : g.units) {
    if (!rec) continue;
    typunits& u = *rec;
    const bool carrier_found = u.carrier >= 0 && u.carrier < n && g.units[u.carrier] && g.units[u.carrier]->alive;
    if (!carrier_found) u.carrier = -1;
    // A unit whose carrier is gone is no longer stored and stands on its own.
    if (!carrier_found && u.stored) u.stored = 0;
    // A carrier counts every unit aboard, an ally's as well as its owner's.
    if (carrier_found && u.stored) ++g.units[u.carrier]->stored_count;
  }
  // The rebuilding waits until dropped units and lost carriers are settled, so that it works from
  // the final set of units.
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
      // On turn 25, c is 15: everything before the first turn entry of turn 15 or later goes, and
      // what follows it stays whatever its kind. Element 5 of first_unit holds the turn in such
      // entries.
      auto keep = std::find_if(log.begin(), log.end(),
                               [&](const logmsgtyp& m) { return m.kind == msg_turn && m.first_unit[5] >= c; });
      log.erase(log.begin(), keep);
    }
  });
}

int32_t calc_save_size() {
  return kv_guard(tag, "calc_save_size", 0, [] {
    // Summed in 64 bits and capped at INT32_MAX on return, so a huge game cannot wrap to a
    // negative size.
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
      // A map of 100 by 100 adds 10000 bytes of seen flags and 40000 of survey values for each
      // player, and 80000 once for the resource layer.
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
  // Before the estimate, so that dropped entries are not counted.
  trim_message_logs();
  save_writer w;
  w.version = version;
  // Twice the estimate plus 1024, so an estimate of 100000 reserves 201024 bytes; this spares most
  // regrowth while writing.
  const int64_t want = 2 * static_cast<int64_t>(calc_save_size()) + 1024;
  try {
    w.data.reserve(static_cast<size_t>(want));
  } catch (const std::bad_alloc&) {
    LogError(tag, "Cannot allocate memory in SaveGame, bp=" + std::to_string(want));
    return false;
  }
  field_writer a{w};
  const size_t slot_pos = write_header_block(a);
  // Block 1 ends here, behind the marker of the last player header.
  size1 = w.data.size();
  for (int32_t p = 0; p < game.player_count; ++p) write_player_world(a, game.players[p], p);
  write_resource_layer(a);
  write_unit_slots(a);
  const uint32_t second = block2_checksum(w.data, size1, w.data.size());
  patch_int(w.data, slot_pos + 4, second);
  // The order of the two patches does not matter: block1_checksum counts both slots as 0, and
  // block 2 does not contain them.
  patch_int(w.data, slot_pos, block1_checksum(w.data, size1, slot_pos));
  out = std::move(w.data);
  return true;
}

// Zeroes the slots in the buffer itself and puts them back afterwards, so the data is unchanged on
// return but must not be read by others meanwhile. It must reach at least 8 bytes past slot_pos.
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
  // A text of four characters or fewer gives version 0. The prefix is not compared, so the caller
  // judges by the number.
  r.version = text.size() > 4 ? str_to_int(std::string_view(text).substr(4)) : 0;
  return r.version;
}

void read_map_and_slots(gametyp& g, save_reader& r, size_t& slot_pos) {
  field_reader a{r};
  // The stored checksums land in the record for the caller to compare with computed ones.
  slot_pos = map_and_slot_fields(a, g, g.first_block_checksum, g.second_block_checksum);
}

void read_game_fields(gametyp& g, save_reader& r) {
  field_reader a{r};
  game_fields(a, g, g.save_time);
  // These limits protect later steps: player_count indexes the players and sizes their colour
  // lists, and unit_type_count sizes the upgrade lists.
  if (g.player_count < 0 || g.player_count > max_players || g.unit_type_count < 0 ||
      g.unit_type_count > save_unit_types_max || g.unit_slot_count < 0)
    r.bad = true;
}

void read_rules_fields(gametyp& g, save_reader& r) {
  field_reader a{r};
  rules_fields(a, g);
}

void read_player_header(gametyp& g, int32_t p, save_reader& r) {
  plrtyp& pl = g.players[p];
  field_reader a{r};
  player_header_fields(a, pl, g.player_count);
  // The count is not stored on its own but follows from the list just read.
  pl.selection_count = static_cast<int32_t>(pl.selection.size());
  pl.working_centres.fill(0);
}

void read_player_world(gametyp& g, int32_t p, save_reader& r) {
  plrtyp& pl = g.players[p];
  field_reader a{r};
  read_upgrades(pl, g.unit_type_count, a);
  a.list(pl.message_log, log_entry_bytes, [&](logmsgtyp& m) { log_entry_fields(a, m); });
  if (r.bad) return;
  if (!take_map_size(g, r)) {
    r.bad = true;
    return;
  }
  AllocRazveds(pl.reconnaissance, g.map_width, g.map_height);
  // Same order as the writer, though the table is indexed by column first. The loops stop at the
  // first failed read.
  for (int32_t y = 0; y < g.map_height && !r.bad; ++y)
    for (int32_t x = 0; x < g.map_width && !r.bad; ++x) recon_cell_fields(a, pl.reconnaissance[x][y]);
  // Starts from 0; CalcscanFull is run for each player in stage 1 once the units are in place.
  for (auto& counters : pl.scan_counters) counters.assign(cells_of(g), 0);
  const int32_t n = get_count(r, static_cast<int32_t>(cells_of(g)), 4);
  // The count must match the map exactly, as the survey map is addressed by cell number.
  if (static_cast<size_t>(n) != cells_of(g)) {
    r.bad = true;
    return;
  }
  pl.survey_map.assign(n, 0);
  for (uint8_t& s : pl.survey_map) a.ints(s);
}

void read_resource_layer(gametyp& g, save_reader& r) {
  // The map size must already be known, so the players' second parts have to be read first.
  const size_t cells = cells_of(g);
  // Two 4-byte numbers a cell: a map of 100 by 100 needs 80000 bytes left.
  if (cells * 8 > bytes_left(r)) {
    r.bad = true;
    return;
  }
  g.resources.assign(cells, resrec{});
  field_reader a{r};
  for (resrec& d : g.resources) deposit_fields(a, d);
}

void read_unit_slot(gametyp& g, int32_t slot, save_reader& r) {
  auto& rec = g.units[slot];
  // Cleared first, so the slot is empty when the read fails at its tag. g.units must already be
  // long enough to hold this slot.
  rec.reset();
  if (static_cast<uint32_t>(get_int(r)) == save_slot_empty || r.bad) return;
  // A fresh record gives fields that an older file lacks, such as order_pending, their defaults.
  rec = std::make_unique<typunits>();
  // Not in the stream: the writer stores living units alone.
  rec->alive = 1;
  field_reader a{r};
  unit_fields(a, *rec);
}

// Stage 0 must come first, as it loads the unit set in which stage 1 looks up the units' types.
// Any stage other than 0 runs the unit part.
void fix_loaded_game(gametyp& g, int32_t stage) {
  kv_guard_void(tag, "fix_loaded_game", [&] {
    if (stage == 0)
      fix_players(g);
    else
      fix_units(g);
  });
}
