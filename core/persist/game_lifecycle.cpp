/*
 * Starts, loads, halts and empties a game by changing the shared records game and sysrec. InitGame
 * expects the map name, rules and player count to be set; it loads the map, seats the players,
 * then loads clans and unit types and leaves the game in set-up. HaltGame goes the other way: it
 * drops units, map data and player lists and calls NewGameDefaults, which puts the state back to
 * gs_none. inewgameload leaves the loading itself to a hook, and clear_planet removes the units
 * without dropping the map.
 */
#include "core/persist/game_lifecycle.h"

#include <algorithm>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/dialog_ids.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/persist/clans_file.h"
#include "core/persist/map_list.h"
#include "core/persist/unit_sets.h"
#include "core/rules/resource_map.h"
#include "core/rules/scan_fog.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/text/random.h"

namespace {

constexpr int32_t default_credits = 250;
constexpr int16_t no_landing = -100;
constexpr int32_t random_clans = 8;  // a new player's clan is one of the first eight

// Selection, groups, bookmarks and message log as a fresh player has them.
void reset_player_lists(plrtyp& p, int32_t selection_count) {
  p.selection = {-1};
  // The count is the caller's choice: seat_player passes 1, new_game_defaults 0, and HaltGame the
  // count the player already has.
  p.selection_count = selection_count;
  for (auto& g : p.groups) g.clear();
  for (bookmarktyp& b : p.bookmarks) b.x = -1;
  p.message_log.clear();
}

std::string password_digest(const stringkv& password) {
  md5_digest d;
  md5_string(d, kv_view(password));
  return md5_hex(d);
}

// One of the first eight clans that the table holds; 0 when it holds none.
int32_t random_clan() {
  std::vector<int32_t> named;
  const int32_t n = std::min<int32_t>(random_clans, static_cast<int32_t>(sysrec.clan_table.size()));
  // Collects table indexes and not names, so gaps are skipped: with names at 0, 2 and 5 the draw
  // is among those three.
  for (int32_t c = 0; c < n; ++c)
    if (sysrec.clan_table[c].name.len > 0) named.push_back(c);
  return named.empty() ? 0 : named[random_below(static_cast<int32_t>(named.size()))];
}

void seat_player(int32_t p) {
  plrtyp& pl = game.players[p];
  // A type whose counters are too short for player p is passed over, as writing there would run
  // past the vectors.
  for (typunitsdb& t : sysrec.unit_type_table)
    if (static_cast<size_t>(p) < t.built.size() && static_cast<size_t>(p) < t.lost.size())
      t.built[p] = t.lost[p] = 0;
  kv_assign(pl.password_digest, password_digest(game.lobby_passwords[p]));
  pl.marking = 0;
  reset_player_lists(pl, 1);
  pl.landing_cell_x = pl.landing_cell_y = no_landing;
  pl.setup_pending = 1;
  pl.setup_done = 0;
  pl.surrendered = 0;
  // Uses the map's size, so the map must be loaded before a player is seated. The casts come
  // before the product, which is then computed in size_t.
  const size_t cells = static_cast<size_t>(game.map_width) * static_cast<size_t>(game.map_height);
  for (auto& counters : pl.scan_counters) counters.assign(cells, 0);
  pl.survey_map.assign(cells, 0);
  pl.display_options.fill(0);
  pl.present = 1;
  pl.landed = 0;
  pl.kind = 1;
  ResetPlayerSetup(p);
}

}  // namespace

void new_game_defaults(gametyp& g) {
  kv_assign(g.game_name, "Game-" + int_to_str(sysrec.run_counter));
  g.list_value = 0;
  g.game_state = gs_none;
  g.reserved_byte = 0;
  g.unit_slot_count = 0;
  kv_assign(g.map_name, "");
  g.turn = 0;
  g.rules = sysrec.rules;
  g.opening_turns = 0;
  g.opening_over = 1;
  g.player_count = 2;
  for (int32_t p = 0; p < 2; ++p) {
    plrtyp& pl = g.players[p];
    pl.display_options.fill(0);
    reset_player_lists(pl, 0);
    pl.purchase_count = 0;
    pl.landing_cell_x = pl.landing_cell_y = no_landing;
    pl.present = pl.landed = pl.setup_pending = pl.setup_done = 0;
    pl.kind = 1;
    pl.colour_number = static_cast<uint8_t>(p + 1);
    kv_assign(pl.name, "plr" + int_to_str(p + 1));
    pl.start_credits = pl.credits = default_credits;
    pl.research_points.fill(0);
    pl.research_levels.fill(0);
    pl.working_centres.fill(0);
    pl.turns_left.fill(0);
  }
}

void NewGameDefaults() { new_game_defaults(game); }

void InitGame() {
  kv_guard_void("Init", "InitGame", [] {
    menus.dialog_id = dlg_none;
    sysrec.landings_too_close = 0;
    // Comes first because the players' maps and the cell lists below are sized by the loaded map.
    // On failure the set-up ends here and gs_setup is never reached.
    if (!LoadMap(kv_text(game.map_name))) {
      HaltGame();
      return;
    }
    game.opening_over = game.opening_turns == 0;
    game.current_player = 0;
    // The clamp keeps a player count outside 0 to max_players from indexing past game.players.
    const int32_t players = std::clamp<int32_t>(game.player_count, 0, max_players);
    for (int32_t p = 0; p < players; ++p) seat_player(p);
    // Has to follow seat_player, which sets kind to 1 for each player.
    if (sysrec.second_player_computer && players > 1) game.players[1].kind = 2;
    clear_resources();
    game.cell_unit_lists.assign(static_cast<size_t>(game.map_width), std::vector<aunu>(game.map_height));
    game.tracks.clear();
    InitRazveds();
    LoadClans();
    LoadUnitsDB();
    // A set that cannot be had leaves the game without units; the player is
    // told, and the set-up goes on as chosen.
    if (sysrec.unit_type_table.empty())
      hooks.ErrorBoxProc(Translate("err-unitset") + " " + kv_text(game.rules.unit_set), Translate("err"));
    // Clans are drawn once the game's own clans are loaded.
    for (int32_t p = 0; p < players; ++p) game.players[p].clan = random_clan();
    // These lists have one entry per unit type, so they can be sized only after LoadUnitsDB has
    // filled the table.
    for (int32_t p = 0; p < players; ++p) {
      game.players[p].upgrades.assign(sysrec.unit_type_table.size(), typunupd{});
      game.players[p].shop_copy.assign(sysrec.unit_type_table.size(), typunupd{});
    }
    StatusMessage(Translate("trnstr#") + int_to_str(game.turn) + ".&" + Translate("selapo") + ".", 0, 1);
    game.game_state = gs_setup;
  });
}

bool inewgameload(const std::string& file) {
  return kv_guard("Init", "inewgameload", false, [&] {
    sysrec.landings_too_close = 0;
    // A refused file leaves the running game as it was; a load that failed
    // after touching the game has halted it already.
    if (!hooks.LoadGameProc(file, 2)) return false;
    game.tracks.clear();
    if (PlayerInGame(game.current_player) && !game.players[game.current_player].landed)
      StatusMessage(Translate("selapo") + ".", 0, 1);
    return true;
  });
}

void HaltGame() {
  kv_guard_void("KVR", "HaltGame", [] {
    // A halt with no game running does nothing. Since NewGameDefaults sets gs_none at the end, a
    // second call in a row returns here.
    if (game.game_state == gs_none) return;
    WriteLog("KVR", "------------- Игра завершена -------------"_cp);
    clear_units();
    game.tiles.clear();
    game.resources.clear();
    game.terrain.clear();
    game.tracks.clear();
    GetMaps();
    hooks.LoadGameProc("", 0);
    hooks.SetScreenProc(dlg_none);
    // Taken before NewGameDefaults, which sets player_count to 2; in a game of four, players 2 and
    // 3 would otherwise keep their lists.
    const int32_t players = std::clamp<int32_t>(game.player_count, 0, max_players);
    for (int32_t p = 0; p < players; ++p) {
      plrtyp& pl = game.players[p];
      reset_player_lists(pl, pl.selection_count);
      pl.upgrades.clear();
      pl.shop_copy.clear();
      pl.survey_map.clear();
      pl.reconnaissance.clear();
      for (auto& counters : pl.scan_counters) counters.clear();
    }
    NewGameDefaults();
    LoadClans();
    sysrec.blocks_file_text.clear();
    sysrec.minimap_file_text.clear();
  });
}

void clear_units() {
  kv_guard_void("KVR", "clear_units", [] {
    game.units.clear();
    game.unit_slot_count = 0;
    FreeCellLists();
  });
}

void clear_planet() {
  kv_guard_void("KVR", "clear_planet", [] {
    clear_units();
    game.current_player = 0;
    // clear_units has called FreeCellLists, so the lists are rebuilt before CalcscanFull runs over
    // the whole map for each player, now with no units on it.
    RebuildCellLists();
    const int32_t players = std::clamp<int32_t>(game.player_count, 0, max_players);
    for (int32_t p = 0; p < players; ++p) {
      CalcscanFull(0, 0, game.map_width, game.map_height, p);
      game.players[p].landed = 0;
      game.players[p].zoom = 64.0f;
    }
    for (typunitsdb& t : sysrec.unit_type_table) {
      std::fill(t.built.begin(), t.built.end(), 0);
      std::fill(t.lost.begin(), t.lost.end(), 0);
    }
  });
}
