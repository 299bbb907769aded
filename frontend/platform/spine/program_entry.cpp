#include "frontend/platform/spine/program_entry.h"

#include <string>

#include "core/model/hooks.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/random.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs_mount_helpers.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/layout.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/spine/asset_startup.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/ui_room_hooks.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/view/screens/page_dispatch.h"
#include "frontend/view/screens/reports_dialog.h"
#include "frontend/view/map/resource_overlay.h"
#include "frontend/view/units/units_layer.h"


namespace {

constexpr const char* media_dir = "/kvrruntime/kvmedia";
constexpr const char* media_prefix = "/kvrruntime/kvmedia/";

// No device is named "fat": the first mount finds nothing, as it always has.
// The three passes walk the same folders, each listed once.
void mount_media() {
  const hostfs_listing_memo walked_once;
  vfs_mount_tree(media_dir, media_prefix, ".drs", "", "fat", false);
  vfs_mount_tree(media_dir, media_prefix, ".vmo", "", "vemo", false);
  vfs_mount_tree(media_dir, media_prefix, ".zip", "", "zip", false);
}

void reset_frontend_state() {
  frame_menu_id = fm_mainmenu;
  cursor_index = 0;
  request_redraw();
  bg_redraw = menu_redraw = 1;
  touch_toolbar = 1;
  toolbar_flags = kf_lbutton;
}

}  // namespace


namespace {

// What the widget room reaches of the display, the asset start-up and the
// map view, over what it installs of itself.
void install_ui_hooks() {
  install_ui_room_hooks();
  ui_hooks.clipboard_text = ClipboardText;
  ui_hooks.desktop_size = DesktopSize;
  ui_hooks.poll_events = PollEvents;
  ui_hooks.load_map = VKE_LoadMap;
  ui_hooks.load_map_by_name = VKE_LoadMapByName;
  ui_hooks.load_unit_db = Loadeunitsdb;
  ui_hooks.calc_res_overlay = calc_res_overlay;
  ui_hooks.report_units = report_units;
}

}  // namespace

void init_frontend_modules() {
  InitRenderTables();
  hooks.ErrorBoxProc = ShowErrorBox;
  graphics_fatal_error = FatalError;
  graphics_trace = Trace;
  graphics_set_palette = SetPalette;
  graphics_flip = FlipScreen;
  install_asset_hooks();
  frontend_hooks_rec& h = fe_hooks;
  h.savesetup_hook = VKE_SaveSetup;
  install_ui_hooks();
  h.bind_unit_graphics = bind_unit_graphics;
  h.fit_to_desktop = FitToDesktop;
  h.close_display = CloseDisplay;
  install_map_view_hooks();
}

void init_program_modules() {
  // The picture formats in the order the loaders probe them.
  png_init();
  pcx_init();
  bmp_init();
  core_install_modules();
  init_frontend_modules();
}

int run_program() {
  init_program_modules();
  MainRoutine();
  core_release_modules();
  return 0;
}

void MainRoutine() {
  if (start_program()) MainLoop();
  ShutdownVKE();
}

bool start_program() {
  // Files open read-only unless a writer asks otherwise: the file system's
  // own default, nothing to set here.
  random_seed_from_clock();
  CatchQuitSignals();
  InitVKE();
  pmenus->OnScreenChange = ScreenChanged;
  frame_hook = FrameCallback;
  // A signal during the start-up ends the program before a window opens.
  if (core_stop_pending()) return false;
  const std::string caption = std::string(program_title) + std::string(program_version);
  OpenScreen(screen_width, screen_height, 8, fullscreen, caption, FrameCallback, EventCallback);
  dim_proc = TintRect;
  activation_handling = 1;
  if (window_x != -1 && window_y != -1) SetWindowPos(window_x, window_y);
  Trace(tag_vke, "Main graphics block");
  InitLoad();
  return true;
}

void InitVKE() {
  core_init(pgame, pmenus, psysrec);
  if (pgame == nullptr || pmenus == nullptr || psysrec == nullptr) FatalError(tag_init, "InitVKE");
  mount_media();
  Trace(tag_vke, "VKE Korvan Ormis graphics V" + std::string(program_version) + " started");
  Trace("", "");
  Trace(tag_vke, "Loading...");
  random_seed_from_clock();
  reset_frontend_state();
  DefaultSetup();
  VKE_LoadSetup();
  mapedge = 0;
  ++runcnt;
  tile_size = tile_size_for(all_scale, up_scale);
  tile_half = tile_size / 2;
  core_set_cell_size(tile_size);
  VKE_Loadlang();
  LoadInt();
  Trace(tag_vke, "Finished init");
}

// A quit asked for while loading (SIGTERM, the window closed) skips the
// steps still to come; the main loop then ends at once.
void InitLoad() {
  for (void (*step)() : {init_graph_step, VKE_GetMaps, InitInt}) {
    DrainEvents();
    if (quit_pending()) return;
    step();
  }
  // On a screen too small for it to stand clear of the pages and the frame,
  // the touch toolbar starts hidden (F12 shows it).
  if (!toolbar_has_room()) touch_toolbar = 0;
  Trace(tag_vke, std::string("Загрузка завершена"_cp));
}

void ShutdownVKE() {
  Trace(tag_vke, "Graphics closed.");
  fe_hooks.savesetup_hook();
  FreeFrontEnd();
  core_shutdown();
  CloseDisplay();
}
