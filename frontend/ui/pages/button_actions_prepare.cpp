// PrepareScreen: the values a page or dialog shows, refreshed before it is
// shown or after a change.
#include <algorithm>
#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/ui/pages/page_setup.h"
#include "frontend/ui/input/play_state.h"

namespace {

// At least two digits.
std::string two_digits(int32_t n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// A page count of rows per page that never ends on an empty page.
int32_t last_page_start(int32_t count, int32_t rows) {
  // Integer division gives the start of the page after the last full one, so an exact multiple is
  // moved back one page. With 8 rows a page, 20 entries give 16 and 16 entries give 8.
  return count / rows * rows - (count % rows == 0 ? rows : 0);
}

void prepare_newgame() {
  gametyp* g = pgame;
  // The clamp holds the loop below inside the player table. The texts show the count as stored,
  // without the clamp.
  const int32_t count = std::clamp(g->player_count, 0, max_players);
  if (map_count < 1)
    cur_map_text = LangStr("mm-nomap");
  else if (map_selected >= 0 && map_selected < static_cast<int32_t>(map_names.size()))
    cur_map_text = map_names[static_cast<size_t>(map_selected)];
  player_count_text = std::to_string(g->player_count);
  player_index_text = two_digits(g->current_player + 1) + "/" + two_digits(g->player_count);
  for (int32_t i = 0; i < count; ++i) {
    plrtyp& p = g->players[static_cast<size_t>(i)];
    // Colour number 0 counts as not yet chosen, so the player at index 2 gets palette entry 3, and
    // with an empty name becomes plr3. Values already set are kept, which lets this run on every
    // refresh.
    if (p.colour_number == 0) {
      p.colour_number = static_cast<uint8_t>(i + 1);
      p.colour = game_palette[i + 1];
    }
    if (p.name.len == 0) kv_assign(p.name, "plr" + std::to_string(i + 1));
  }
  if (cur_player_scrollbox) cur_player_scrollbox->max_value = g->player_count - 1;
}

// The map list's texts, which the core reads in its language.
void refresh_map_texts() {
  for (size_t i = 0; i < map_infos.size(); ++i) {
    // A null answer from the core becomes an empty text, since a std::string must not be assigned
    // a null pointer.
    const char* t = core_get_map_text(static_cast<int32_t>(i), 3);
    map_infos[i] = t != nullptr ? t : "";
  }
}

void prepare_options() {
  if (lang_rus) grpcfg.language = "rus";
  if (lang_eng) grpcfg.language = "eng";
  // The core must have the new language before refresh_map_texts asks it for the map texts, or the
  // list would keep the old ones.
  core_set_language(grpcfg.language.c_str());
  refresh_map_texts();
  // The two flags are packed as bits: 1 for rus, 2 for eng, 3 for both, 0 for neither.
  lang_choice = static_cast<uint8_t>(lang_rus + 2 * lang_eng);
  // An unchanged choice stops here, so the rebuild runs only when the language differs from the
  // one on screen. After a change the texts are loaded before ResetGUI, because the builders look
  // up their captions while they create the widgets.
  if (lang_choice == lang_choice_shown) return;
  VKE_Loadlang();
  lang_choice_shown = lang_choice;
  ResetGUI();
}

void prepare_saves() {
  for (size_t i = 0; i < save_page_entries.size(); ++i)
    save_page_entries[i] = core_get_save(save_list_pos + static_cast<int32_t>(i));
  const int32_t n = filtered_save_count();
  // A selection outside the filtered list falls back to its first entry, or to -1 when the filter
  // leaves nothing.
  if (save_selected < 0 || save_selected >= n) save_selected = n > 0 ? 0 : -1;
}

void prepare_build() {
  menusrec& m = *pmenus;
  const int32_t last_list_page = m.bm_count / build_item_page * build_item_page;
  if (m.bm_first > m.bm_count - 1) m.bm_first = last_list_page;
  if (build_scrollbox1) build_scrollbox1->max_value = last_list_page;
  // Rows are counted from the first entry on show: selection 12 on a page starting at 10 is row 2.
  // A selection on another page gives a row outside the page.
  m.bm_row = m.bm_sel - m.bm_first;
  m.bq_row = m.bq_sel - m.bq_first;
  const typunits* u = live_unit(first_selected());
  if (!u) return;
  if (build_scrollbox2) build_scrollbox2->max_value = last_page_start(u->queue_length, build_queue_page);
  if (u->queue_length < m.bq_first) m.bq_first = u->queue_length / build_queue_page * build_queue_page;
}

// The arrows show the centres on each topic; each press moves one centre:
// none off a topic without centres, none onto one without idle centres.
void prepare_research() {
  core_do_command(cmd_research_recount, 0, 0, 0, 0);
  const plrtyp* p = player_to_move();
  if (!p) return;
  for (size_t t = 0; t < research_scrollboxes.size(); ++t) {
    const int32_t centres = p->working_centres[t];
    research_alloc[t] = centres;
    pscrollbox_type box = research_scrollboxes[t];
    if (!box) continue;
    // The range is one step wide on either side at most. Three centres with some idle give 2 to 4,
    // three with none idle give 2 to 3, and no centres with none idle give 0 to 0, which blocks
    // both arrows.
    box->min_value = centres - (centres > 0 ? 1 : 0);
    box->max_value = centres + (p->idle_centres > 0 ? 1 : 0);
  }
}

// The upgrade rows of the chosen type: each value the type has takes the
// next row, in this order, fuel only under the fuel rule.
void prepare_upgrade_rows(const plrtyp& p, int32_t type) {
  zm3dat& z = pmenus->zm3;
  struct row_value {
    int32_t code;
    int16_t parstyp::*field;
  };
  // The code is stored in row_kind, so a row is identified by its kind and not by its position.
  // For a type without attack but with shots, row 0 holds kind 1.
  static constexpr row_value order[] = {
      {0, &parstyp::attack}, {1, &parstyp::shots}, {2, &parstyp::range}, {8, &parstyp::ammo}, {3, &parstyp::armor},
      {4, &parstyp::hits},   {6, &parstyp::scan},  {5, &parstyp::speed}, {9, &parstyp::fuel},
  };
  // Every row is first switched off and marked -1, so rows left from a type with more values do
  // not stay active, even when the type turns out to be unknown.
  for (size_t r = 0; r < z.row_kind.size(); ++r) {
    if (shop_scrollbox[r]) shop_scrollbox[r]->enabled = false;
    z.row_kind[r] = -1;
  }
  const typunitsdb* t = unit_type(type);
  if (!t) return;
  // A type past the end of the player's shop copy still gets its rows, with 0 as their value.
  const bool upgrades_known = type < static_cast<int32_t>(p.shop_copy.size());
  size_t row = 0;
  for (const row_value& v : order) {
    if (t->base_values.*v.field <= 0 || (v.code == 9 && !pgame->rules.fuel)) continue;
    if (shop_scrollbox[row]) shop_scrollbox[row]->enabled = true;
    z.row_value[row] = upgrades_known ? p.shop_copy[static_cast<size_t>(type)].values.*v.field : 0;
    z.row_kind[row] = v.code;
    ++row;
  }
}

void prepare_shop(int32_t step) {
  plrtyp* p = player_to_move();
  if (!p) return;
  zm3dat& z = pmenus->zm3;
  const int32_t bought = std::clamp(p->purchase_count, 0, purchase_max);
  if (step == 1) ++p->credits;
  if (step == 2) {
    // Without a credit, step 2 changes no credits and puts the cargo back to what the selected
    // purchase holds. It returns before the core is asked to refresh anything.
    if (p->credits < 1) {
      if (z.buy_sel >= 0 && z.buy_sel < bought) z.cargo = p->purchase_list[static_cast<size_t>(z.buy_sel)].cargo;
      return;
    }
    --p->credits;
  }
  core_do_command(cmd_purchase_list, purchases_refresh, 0, 0, 0);
  if (offer_scrollbox)
    offer_scrollbox->max_value = static_cast<int32_t>(z.types.size()) / type_page_size * type_page_size;
  if (cargo_scrollbox) {
    cargo_scrollbox->max_value = z.cargo_limit / cargo_unit * cargo_unit;
    // The first two purchases have a least cargo of their own; later entries, or no selection, may
    // go down to 0.
    cargo_scrollbox->min_value = z.buy_sel == 0 ? first_entry_min_cargo : z.buy_sel == 1 ? second_entry_min_cargo : 0;
    cargo_scrollbox->down_state = cargo_scrollbox->up_state = 0;
  }
  if (bought_scrollbox) bought_scrollbox->max_value = last_page_start(p->purchase_count, buy_page_size);
  if (z.types.empty()) return;
  // A selection outside the offered types becomes -1 here, so the list is not read beyond its
  // ends.
  const int32_t type = z.type_sel >= 0 && z.type_sel < static_cast<int32_t>(z.types.size())
                           ? z.types[static_cast<size_t>(z.type_sel)]
                           : -1;
  prepare_upgrade_rows(*p, type);
  core_do_command(cmd_shop_step, shop_prices, 0, 0, 0);
}

}  // namespace

// Without both records nothing is prepared. Each combination of mode and page has at most one
// preparation, and step matters to the shop alone.
void PrepareScreen(int32_t mode, int32_t page, int32_t step) {
  if (!pgame || !pmenus) return;
  if (mode == gs_none && page == fm_newgame) prepare_newgame();
  if (mode == gs_none && page == fm_options) prepare_options();
  if (mode == gs_none && page == fm_loadgame) prepare_saves();
  if (mode == gs_play && page == dlg_build) prepare_build();
  if (mode == gs_play && page == dlg_research) prepare_research();
  if (mode == gs_setup && page == fm_shop) prepare_shop(step);
}
