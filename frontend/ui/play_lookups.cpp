/*
 * Answers what lies under the pointer and which dialog or page is current, by testing points
 * against the layout and asking the ui hooks; a missing menus record or knob picture reads as 0.
 */
#include "frontend/ui/play_lookups.h"

#include "core/model/game_records.h"
#include "foundation/text/compare.h"
#include "frontend/platform/services/game_field.h"
#include "frontend/ui/screen_anchoring.h"
#include "frontend/ui/ui_hooks.h"
#include "frontend/ui/widgets.h"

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
  // Zeroed first, so a hook that writes nothing leaves defined values.
  ox = oy = page = 0;
  gui_origin_hook(ox, oy, page);
}

int32_t slider_knob_height() {
  const ptypspr knob = ui_hooks.frame_sprite(11);
  return knob ? knob->height : 0;
}
