#include "frontend/ui/play_lookups.h"

#include "core/model/game_records.h"
#include "foundation/text/compare.h"
#include "frontend/graphics/game_field.h"
#include "frontend/ui/screen_anchoring.h"
#include "frontend/ui/ui_hooks.h"
#include "frontend/ui/widgets.h"

gametyp* play_game() {
  gametyp* game = ui_hooks.game();
  return game && game->game_state == 1 && ui_hooks.menus() ? game : nullptr;
}

plrtyp* current_plr() {
  gametyp* game = ui_hooks.game();
  if (!game || game->current_player < 0 || game->current_player >= max_players) return nullptr;
  return &game->players[static_cast<size_t>(game->current_player)];
}

typunits* live_unit(int32_t id) {
  gametyp* game = ui_hooks.game();
  if (!game || id < 0 || static_cast<size_t>(id) >= game->units.size()) return nullptr;
  typunits* unit = game->units[static_cast<size_t>(id)].get();
  return unit && unit->alive ? unit : nullptr;
}

typunits* unit_on_map(int32_t id) {
  typunits* unit = live_unit(id);
  return unit && !unit->stored ? unit : nullptr;
}

int32_t first_selected() {
  const plrtyp* p = current_plr();
  return p && !p->selection.empty() ? p->selection.front() : -1;
}

int32_t open_dialog() {
  const menusrec* menus = ui_hooks.menus();
  return menus ? menus->dialog_id : 0;
}

bool in_elem(int32_t x, int32_t y, int32_t element) {
  return element >= 0 && element < int_elem_count && in_anchor_rect(x, y, int_elems[element]);
}

bool in_field_box(int32_t x, int32_t y) {
  return in_rect(x, y, gamefield_x, gamefield_y, gamefield_w, gamefield_h);
}

void page_origin(int32_t& ox, int32_t& oy, int32_t& page) {
  ox = oy = page = 0;
  gui_origin_hook(ox, oy, page);
}

int32_t slider_knob_height() {
  const ptypspr knob = ui_hooks.frame_sprite(11);
  return knob ? knob->height : 0;
}
