#include "frontend/ui/ui_room_hooks.h"

#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/widgets/widget_painting.h"

namespace {

// What the input handlers reach of the map view and the settings.
void install_view_ui_hooks() {
  ui_hooks.cell_tables = view_cell_tables;
  ui_hooks.toggle_fullmap = toggle_fullmap;
  ui_hooks.mouse_event = core_mouse_event;
  ui_hooks.center_view = center_view;
  ui_hooks.zoom_to_slider = zoom_to_slider;
  ui_hooks.set_zoom_slider = set_zoom_slider;
  ui_hooks.set_edge_scroll = [](uint8_t left, uint8_t up, uint8_t right, uint8_t down) {
    edge_scroll_left = left;
    edge_scroll_up = up;
    edge_scroll_right = right;
    edge_scroll_down = down;
  };
  ui_hooks.unit_prop = TestUnitProp;
  ui_hooks.sysrec = [] { return psysrec; };
}

// What the widget room reaches of the services. Look-ups go through fe_hooks
// at call time, since the asset and language modules install theirs later.
void install_service_hooks() {
  ui_hooks.play_sound = PlaySnd;
  ui_hooks.lang_str = [](const std::string& key) { return fe_hooks.LangStr(key); };
  ui_hooks.strip_frame = [](int32_t strip, int32_t frame) { return fe_hooks.strip_frame(strip, frame); };
  ui_hooks.frame_sprite = [](int32_t index) { return fe_hooks.frame_sprite(index); };
  install_view_ui_hooks();
}

}  // namespace

void install_ui_room_hooks() {
  install_service_hooks();
  fe_hooks.draw_gui = draw_gui;
  fe_hooks.invalidate_gui = invalidate_gui;
  fe_hooks.free_gui = free_gui;
  fe_hooks.KeyUp = KeyUp;
  fe_hooks.kv_keydown = kv_keydown;
  fe_hooks.MouseMove = MouseMove;
  fe_hooks.MouseUp = MouseUp;
  fe_hooks.MouseDown = MouseDown;
  fe_hooks.MWheel = MWheel;
  fe_hooks.enable_map_buttons = enable_map_buttons;
  install_page_building();
  install_screen_helpers();
  install_button_actions();
}
