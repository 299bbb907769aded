#include "frontend/ui/input/keyboard_menus.h"

#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/key_tables.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/page_setup.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"
#include "frontend/ui/widgets/widget_input.h"

namespace {


void sound(uint8_t id) { ui_hooks.play_sound(id); }
gametyp& game() { return *pgame; }
int32_t digit(int32_t key) { return key - '0'; }

// New game page and map list: a new map choice is shown with its palette.
void choose_map(int32_t map) {
  if (map < 0 || map >= map_count || map == map_selected) return;
  map_selected = map;
  set_map_palette(map);
  PrepareScreen(gs_none, fm_newgame, 0);
  sound(snd_pick);
}
void choose_map_on_list(int32_t map) {
  const int32_t before = map_selected;
  choose_map(map);
  if (map_selected != before) map_list_pos = map_selected / maps_per_page * maps_per_page;
}

void newgame_map(int32_t key, uint32_t flags) {
  const bool right = key == key_right;
  if (flags & kf_shift)
    choose_map(right ? map_count - 1 : 0);
  else
    choose_map(map_selected + (right ? 1 : -1));
}
void map_list_key(int32_t, uint32_t) {
  sound(snd_button);
  ButtonAction(22, 0, nullptr);
}

// The current player and the player count of the new game page.
void set_players(int32_t player, int32_t count) {
  gametyp& g = game();
  if (player == g.current_player && count == g.player_count) return;
  g.current_player = player;
  g.player_count = count;
  ButtonAction(24, 0, nullptr);
  refresh_inputboxes();  // the name box shows the chosen player's name, as after the arrows
  sound(snd_arrow);
}
void player_digit(int32_t key, uint32_t) {
  if (digit(key) - 1 < game().player_count) set_players(digit(key) - 1, game().player_count);
}
void player_step(int32_t key, uint32_t) {
  const gametyp& g = game();
  if (key == key_up && g.current_player + 1 < g.player_count) set_players(g.current_player + 1, g.player_count);
  if (key == key_down && g.current_player >= 1) set_players(g.current_player - 1, g.player_count);
}
void count_digit(int32_t key, uint32_t) { set_players(game().current_player, digit(key)); }
void count_step(int32_t key, uint32_t) {
  const gametyp& g = game();
  if (key == key_up && g.player_count < max_players) set_players(g.current_player, g.player_count + 1);
  if (key == key_down && g.player_count > players_min) set_players(g.current_player, g.player_count - 1);
}

constexpr key_row newgame_keys[] = {
    {'m', 'm', key_mods::any, map_list_key},
    {key_right, key_left, key_mods::any, newgame_map},
    {'1', '9', key_mods::no_shift, player_digit},
    {key_up, key_down, key_mods::no_shift, player_step},
    {'2', '9', key_mods::shift, count_digit},
    {key_up, key_down, key_mods::shift, count_step},
};

void maplist_digit(int32_t key, uint32_t) { choose_map_on_list(map_list_pos + digit(key) - 1); }
void maplist_step(int32_t key, uint32_t) {
  const int32_t map = map_selected;
  if (key == key_up && map > 2) choose_map_on_list(map - 3);
  if (key == key_down) choose_map_on_list(std::min(map + 3, map_count - 1));
  if (key == key_right) choose_map_on_list(map + 1);
  if (key == key_left && map >= 1) choose_map_on_list(map - 1);
}

constexpr key_row maplist_keys[] = {
    {'1', '6', key_mods::any, maplist_digit},
    {key_up, key_left, key_mods::any, maplist_step},
};

// Saved-games list.
void refresh_saves() { PrepareScreen(gs_none, fm_loadgame, 0); }

void cycle_filter(int32_t, uint32_t) {
  uint8_t& set = psysrec->filter_flag_set;
  uint8_t& clear = psysrec->filter_flag_clear;
  if (!set && !clear) {
    set = 1;
  } else if (set) {
    set = 0;
    clear = 1;
  } else {
    clear = 0;
  }
  if (!clear) core_do_command(cmd_save_filter, 0, 0, 0, 0);
  refresh_saves();
}

void save_button(int32_t key, uint32_t) {
  ButtonAction(key == 'd' ? 456 : key == 'u' ? 457 : 459, 0, nullptr);
}

// The new choice of a navigation key before clamping.
int32_t save_target(int32_t key, uint32_t flags, int32_t v, int32_t n) {
  const bool shift = flags & kf_shift;
  switch (key) {
    case key_up: return v - (shift ? 10 : 1);
    case key_down: return v + (shift ? 10 : 1);
    case key_right: return v + (shift ? 10 : 5);
    case key_left: return v - (shift ? 10 : 5);
    case key_home: return 0;
    case key_end: return n - 1;
    case key_pageup: return shift ? 0 : v - 10;
    case key_pagedown: return shift ? n - 1 : v + 10;
    default: return v;
  }
}

void save_navigate(int32_t key, uint32_t flags) {
  const int32_t n = filtered_save_count();
  const int32_t v = n > 0 ? std::clamp(save_target(key, flags, save_selected, n), 0, n - 1) : -1;
  if (v == save_selected) return;
  save_selected = v;
  save_list_pos = v / saves_per_page * saves_per_page;
  save_hover = v - save_list_pos;
  sound(snd_arrow);
  refresh_saves();
}

constexpr key_row savelist_table[] = {
    {key_tab, key_tab, key_mods::any, cycle_filter},
    {'d', 'd', key_mods::any, save_button},
    {'u', 'u', key_mods::any, save_button},
    {'r', 'r', key_mods::any, save_button},
    {key_up, key_left, key_mods::any, save_navigate},
    {key_home, key_pagedown, key_mods::any, save_navigate},
};

// Clan page.
void set_clan(int32_t clan) {
  plrtyp* p = player_to_move();
  if (!p || clan == p->clan || clan < 0 || clan > 7) return;
  p->clan = clan;
  sound(snd_pick);
}
void clan_digit(int32_t key, uint32_t) { set_clan(digit(key) - 1); }
void clan_step(int32_t key, uint32_t) {
  const int32_t c = player_to_move() ? player_to_move()->clan : 0;
  if (key == key_up && c >= 4) set_clan(c - 4);
  if (key == key_down && c < 4) set_clan(c + 4);
  if (key == key_right && c < 7) set_clan(c + 1);
  if (key == key_left && c >= 1) set_clan(c - 1);
}
constexpr key_row clan_keys[] = {
    {'1', '8', key_mods::any, clan_digit},
    {key_up, key_left, key_mods::any, clan_step},
};

// Colour of the player set-up page.
void set_colour(int32_t index) {
  plrtyp* p = player_to_move();
  if (!p || index == p->colour_number) return;
  p->colour_number = static_cast<uint8_t>(index);
  p->colour = game_palette[index];
  request_redraw();
}
void colour_digit(int32_t key, uint32_t) { set_colour(digit(key) - 1); }
void colour_step(int32_t key, uint32_t) {
  const int32_t i = player_to_move() ? player_to_move()->colour_number : 0;
  if (key == key_right && i < 6) set_colour(i + 1);
  if (key == key_left && i > 6) set_colour(6);
  if (key == key_left && i >= 1 && i <= 6) set_colour(i - 1);
}
constexpr key_row colour_keys[] = {
    {'1', '7', key_mods::any, colour_digit},
    {key_right, key_left, key_mods::any, colour_step},
};

// Purchase page: every index is checked against its list first.
zm3dat& shop() { return pmenus->zm3; }
void refresh_shop() { PrepareScreen(gs_setup, fm_shop, 0); }

int32_t chosen_offer() {
  const zm3dat& z = shop();
  return z.type_sel >= 0 && z.type_sel < static_cast<int32_t>(z.types.size()) ? z.types[static_cast<size_t>(z.type_sel)]
                                                                               : -1;
}
const buytyp* chosen_purchase() {
  const plrtyp* p = player_to_move();
  const int32_t i = shop().buy_sel;
  if (!p || i < 0 || i >= std::min(p->purchase_count, purchase_max)) return nullptr;
  return &p->purchase_list[static_cast<size_t>(i)];
}

void shop_buy(int32_t, uint32_t flags) {
  const plrtyp* p = player_to_move();
  const int32_t type = chosen_offer();
  if (!p || type < 0 || p->purchase_count >= purchase_max) return;
  sound(snd_button);
  core_do_command(cmd_buy, type, static_cast<int32_t>(flags & kf_shift), 0, 0);
  refresh_shop();
}

void shop_drop(int32_t, uint32_t) {
  const buytyp* b = chosen_purchase();
  if (!b || b->free) return;
  sound(snd_button);
  core_do_command(cmd_drop, shop().buy_sel, 0, 0, 0);
}

void offer_step(int32_t key, uint32_t) {
  zm3dat& z = shop();
  const int32_t next = z.type_sel + (key == key_up ? -1 : 1);
  if (next < 0 || next >= static_cast<int32_t>(z.types.size())) return;
  z.type_sel = next;
  z.type_page = next / type_page_size * type_page_size;
  sound(snd_pick);
}

void bought_step(int32_t key, uint32_t) {
  const plrtyp* p = player_to_move();
  const int32_t next = shop().buy_sel + (key == key_up ? -1 : 1);
  if (!p || next < 0 || next >= std::min(p->purchase_count, purchase_max)) return;
  core_do_command(cmd_choose_bought, next, 0, 0, 0);
  sound(snd_purchase);
  refresh_shop();
}

// The largest of the chosen type's materials, fuel and gold capacities.
int32_t largest_cargo() {
  const typunitsdb* t = unit_type(chosen_offer());
  if (!t) return 0;
  const auto& cap = t->resource_block.cap;
  return std::max({cap[0], cap[1], cap[2]});
}

void set_cargo(int32_t cargo, uint8_t snd) {
  sound(snd);
  core_do_command(cmd_cargo, cargo, 0, 0, 0);
  refresh_shop();
}
void cargo_more(int32_t, uint32_t flags) {
  if (flags & kf_shift)
    set_cargo(largest_cargo(), snd_arrow);
  else
    set_cargo(shop().cargo + cargo_unit, snd_pick);
}
void cargo_less(int32_t, uint32_t flags) {
  if (flags & kf_shift)
    set_cargo(cargo_scrollbox ? cargo_scrollbox->min_value : 0, snd_arrow);
  else
    set_cargo(shop().cargo - cargo_unit, snd_pick);
}

constexpr key_row shop_keys[] = {
    {key_space, key_space, key_mods::any, shop_buy},
    {key_delete, key_delete, key_mods::any, shop_drop},
    {key_up, key_down, key_mods::no_shift, offer_step},
    {key_up, key_down, key_mods::shift, bought_step},
    {key_right, key_right, key_mods::any, cargo_more},
    {key_left, key_left, key_mods::any, cargo_less},
};

}  // namespace

void menu_keys(int32_t key, uint32_t flags) {
  if (frame_menu_id == fm_newgame) run_key_table(newgame_keys, key, flags);
  if (frame_menu_id == fm_maplist) run_key_table(maplist_keys, key, flags);
  if (frame_menu_id == fm_loadgame) savelist_keys(key, flags);
}

void savelist_keys(int32_t key, uint32_t flags) { run_key_table(savelist_table, key, flags); }

void setup_keys(int32_t key, uint32_t flags) {
  if (frame_menu_id == fm_clansel) run_key_table(clan_keys, key, flags);
  if (frame_menu_id == fm_plrsetup) run_key_table(colour_keys, key, flags);
  if (frame_menu_id == fm_shop) run_key_table(shop_keys, key, flags);
}
