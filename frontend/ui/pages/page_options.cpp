/*
 * Builds the options page in one pass, from top to bottom of its boxes. Local helpers pair each
 * caption with a check box or a slider, and short tables feed groups of similar check boxes
 * through the same helper. The widgets receive the addresses of the settings, so a setting changes
 * as soon as its widget does; callbacks are added only where more has to follow. psysrec must be
 * set before the call, since one box edits a field of it.
 */
#include "frontend/ui/pages/page_options.h"

#include "core/model/game_states.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/screen_helpers.h"

// Both are null until build_options_page has run.
pcheckbox_type allscale_check = nullptr;
pcheckbox_type upscale_check = nullptr;

namespace {

const byteset modes = byteset_of({gs_none});
const byteset pages = byteset_of({fm_options});
constexpr int32_t slider_track = 43;

std::string lang(const char* key) { return LangStr(key); }

void label(int32_t x, int32_t y, const std::string& text) { new_label_st(modes, pages, x, y, 0, 0, text); }

void heading(int32_t x, int32_t y, const char* key) { new_label_st(modes, pages, x, y, 1, 2, lang(key)); }

// A label and the check box that edits value; action 0 for none.
pcheckbox_type check_row(const char* key, int32_t lx, int32_t ly, int32_t bx, int32_t by, uint8_t* value,
                         int32_t action = 0, pcheckbox_type linked = nullptr) {
  label(lx, ly, lang(key));
  // Action 0 also drops the callback, so a box that needs checkbox_changed must have a non-zero
  // action.
  return new_checkbox(modes, pages, bx, by, strip_checkbox, linked, value, action ? checkbox_changed : nullptr,
                      action);
}

// The range always starts at 0; max is the setting's own upper limit, 1.0 for the densities and
// 3.0 for the zoom speed.
void slider_row(const char* key, int32_t ly, int32_t sy, float max, float* value) {
  label(20, ly, lang(key));
  new_scrollbar(modes, pages, slider_track, 140, sy, 0.0F, max, value);
}

// A row is needed only while the page is being built: the widget gets the address held in value,
// not that of the row, so the tables can be local arrays.
struct check_setting {
  const char* key;
  int32_t lx, ly, bx, by;
  uint8_t* value;
};

}  // namespace

void build_options_page() {
  screen_bg[gs_none][fm_options] = pic_framemnu;
  heading(316, 13, "op-nam");
  heading(104, 57, "mm-general");
  heading(318, 57, "mm-graph");
  heading(538, 57, "mm-graphmd");
  heading(104, 252, "op-visc");
  heading(318, 252, "op-visl");
  heading(538, 252, "Interface");
  new_button_st(modes, pages, 227, 440, strip_long_button, 0, 5, "OK", button_clicked, act_ok);
  check_row("op-dbgc", 40, 85, 20, 80, &psysrec->autosave);
  label(20, 107, lang("op-theme"));
  new_inputbox(modes, pages, 70, 100, 125, 0, &grpcfg.Interface, theme_box_changed, 0, "");
  label(20, 129, lang("op-lingvo"));
  // The two language boxes point at each other. The first has no partner yet when it is created,
  // so its link is filled in once the second exists.
  pcheckbox_type rus = check_row("op-lang-rus", 90, 129, 70, 124, &lang_rus);
  rus->linked = check_row("op-lang-eng", 140, 129, 120, 124, &lang_eng, 0, rus);
  check_row("op-sound", 250, 85, 230, 80, &sound_on);
  check_row("op-music", 350, 85, 330, 80, &music_on);
  check_row("op-smallram", 250, 105, 230, 100, &mem_short);
  // These two are not linked like the language boxes. They carry actions instead, and their
  // handles are kept for code outside this function.
  allscale_check = check_row("op-scdn", 350, 105, 330, 100, &all_scale, 700);
  upscale_check = check_row("op-scup", 350, 125, 330, 120, &up_scale, 701);
  register_gui_handle(allscale_check);
  register_gui_handle(upscale_check);
  // None of these rows passes an action, so the boxes only flip their byte.
  const check_setting graphics[] = {
      {"op-dbga", 250, 145, 230, 140, &show_fps},
      {"op-dbge", 250, 165, 230, 160, &grpcfg.system_cursor},
      {"op-fow", 250, 185, 230, 180, &grpcfg.fog_of_war},
      {"op-shadows", 250, 205, 230, 200, &grpcfg.unit_shadows},
      {"op-fullscr", 460, 85, 440, 80, &fullscreen_edit},
  };
  for (const check_setting& c : graphics) check_row(c.key, c.lx, c.ly, c.bx, c.by, c.value);
  label(435, 110, lang("op-scr-size"));
  // Neither size box has a callback, so typing changes just the two texts; the button below has
  // its own callback, apply_screen_size, in place of the shared button_clicked.
  new_inputbox(modes, pages, 505, 103, 40, 0, &screen_w_text, nullptr, 0, "");
  label(560, 110, "x");
  new_inputbox(modes, pages, 570, 103, 40, 0, &screen_h_text, nullptr, 1, "");
  new_button_st(modes, pages, 434, 130, strip_long_button, 0, 5, lang("apply"), apply_screen_size, 5);
  const check_setting display[] = {
      {"op-doublebuf", 460, 170, 440, 165, &Double_Buffering},
      {"op-vke_checkres", 460, 190, 440, 185, &vke_checkres},
      {"op-mapedge", 460, 210, 440, 205, &mapedge},
  };
  for (const check_setting& c : display) check_row(c.key, c.lx, c.ly, c.bx, c.by, c.value);
  slider_row("op-fow-dens", 280, 283, 1.0F, &fog_density);
  slider_row("op-shadow", 300, 303, 1.0F, &shadow_density);
  const check_setting info[] = {
      {"op-squares", 40, 320, 20, 315, &ut_square},
      {"op-circles", 40, 340, 20, 335, &ut_circle},
      {"op-offset", 40, 360, 20, 355, &ut_offset},
      {"op-zoom-to", 40, 380, 20, 375, &center_zoom},
  };
  for (const check_setting& c : info) check_row(c.key, c.lx, c.ly, c.bx, c.by, c.value);
  // The slider edits a float in place and has no callback, so code using zoom_speed must cope with
  // any value from 0 to 3, including 0.
  slider_row("op-zoom-speed", 400, 403, 3.0F, &zoom_speed);
  check_row("op-escr", 460, 280, 440, 275, &grpcfg.edge_scrolling);
  check_row("op-mmapctrl", 460, 300, 440, 295, &grpcfg.minimap_control);
}
