/*
 * Answers the small questions about dialogs, hit areas, players and unit types from the current
 * records, storing nothing itself.
 */
#include "frontend/platform/shared/play_lookups.h"

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "foundation/text/compare.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/platform/shared/widgets.h"

int32_t open_dialog() {
  const menusrec* menus = pmenus;
  return menus ? menus->dialog_id : 0;
}

// The index is checked before int_elems is read, so an element id outside the layout is a miss.
bool in_elem(int32_t x, int32_t y, int32_t element) {
  return element >= 0 && element < int_elem_count && in_anchor_rect(x, y, int_elems[element]);
}

bool in_field_box(int32_t x, int32_t y) {
  return in_rect(x, y, gamefield_x, gamefield_y, gamefield_w, gamefield_h);
}

// The outputs are cleared first, so one that the hook leaves alone reads as 0.
void page_origin(int32_t& ox, int32_t& oy, int32_t& page) {
  ox = oy = page = 0;
  gui_origin_hook(ox, oy, page);
}

int32_t slider_knob_height() {
  const ptypspr knob = frame_sprite(11);
  return knob ? knob->height : 0;
}

// With resume_password set, pgame is read without a null check, so a game must be loaded by then.
int32_t incoming_player() { return resume_password ? pgame->current_player : core_next_player(0); }

// Alliance must be mutual: if 1 lists 2 but 2 does not list 1, the result is false. Equal ids pass
// before the range test, so even -1 and -1 count as allied.
bool is_allied(int32_t a, int32_t b) {
  if (a == b) return true;
  if (a < 0 || b < 0 || a >= max_players || b >= max_players) return false;
  return pgame->players[static_cast<size_t>(a)].alliances[static_cast<size_t>(b)] &&
         pgame->players[static_cast<size_t>(b)].alliances[static_cast<size_t>(a)];
}

bool unit_type_valid(int32_t type) {
  return type >= 0 && static_cast<size_t>(type) < psysrec->unit_type_table.size();
}

// Without a game the count is 0 and the list comes back empty.
std::vector<int32_t> gallery_types() {
  std::vector<int32_t> types;
  const int32_t count = pgame ? pgame->unit_type_count : 0;
  for (int32_t t = 0; t < count; ++t)
    if (!KV_TestProp(1, t, flag_no_build_list)) types.push_back(t);
  return types;
}

bool player_colour_index(int32_t index) {
  return (index >= 0 && index <= 6) || (index >= 32 && index <= 63) || (index >= 160 && index <= 255);
}
