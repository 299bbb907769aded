/*
 * Brings the program up, hands control to the main loop and takes everything down afterwards.
 * run_program fills the hook tables first, because later steps call through fe_hooks instead of by
 * name. MainRoutine then has InitVKE prepare core, settings and language, opens the window, loads
 * the graphics through InitLoad and stays in MainLoop until it returns. ShutdownVKE saves the
 * setup before it releases anything.
 */
#include "frontend/platform/program_entry.h"

#include <string>

#include "core/model/hooks.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/random.h"
#include "foundation/vfs/vfs_mount_helpers.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/asset_startup.h"
#include "frontend/platform/core_forwarding.h"
#include "frontend/platform/core_records.h"
#include "frontend/platform/display.h"
#include "frontend/platform/frame_callback.h"
#include "frontend/platform/frame_overlays.h"
#include "frontend/platform/frontend_hooks.h"
#include "frontend/platform/language.h"
#include "frontend/platform/layout.h"
#include "frontend/platform/main_loop.h"
#include "frontend/platform/redraw_flags.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/shell.h"
#include "frontend/platform/sound.h"

int32_t tile_size = 64;
int32_t tile_half = 32;
int32_t runcnt = 0;
void (*frame_hook)(double time, double dt) = nullptr;

namespace {

constexpr const char* media_dir = "/kvrruntime/kvmedia";
constexpr const char* media_prefix = "/kvrruntime/kvmedia/";

// No device is named "fat": the first mount finds nothing, as it always has.
void mount_media() {
  vfs_mount_tree(media_dir, media_prefix, ".drs", "", "fat", false);
  vfs_mount_tree(media_dir, media_prefix, ".vmo", "", "vemo", false);
  vfs_mount_tree(media_dir, media_prefix, ".zip", "", "zip", false);
}

// Raises all three redraw flags together, so that the first frame starts with everything marked
// for painting. It runs ahead of DefaultSetup and VKE_LoadSetup, so whatever those two write
// stands.
void reset_frontend_state() {
  frame_menu_id = fm_mainmenu;
  cursor_index = 0;
  redraw_flag = bg_redraw = menu_redraw = 1;
  touch_toolbar = 1;
  toolbar_flags = kf_lbutton;
}

}  // namespace

int32_t tile_size_for(uint8_t all, uint8_t up) { return all ? 32 : up ? 128 : 64; }

void init_frontend_modules() {
  ErrorBoxProc = ShowErrorBox;
  graphics_fatal_error = FatalError;
  graphics_trace = Trace;
  graphics_set_palette = SetPalette;
  graphics_flip = FlipScreen;
  install_asset_hooks();
  frontend_hooks_rec& h = fe_hooks;
  h.DefaultSetup = DefaultSetup;
  h.VKE_LoadSetup = VKE_LoadSetup;
  h.savesetup_hook = VKE_SaveSetup;
  h.VKE_Loadlang = VKE_Loadlang;
  h.LangStr = LangStr;
  h.LoadInt = LoadInt;
  h.InitInt = InitInt;
}

int run_program() {
  core_install_modules();
  init_frontend_modules();
  MainRoutine();
  return 0;
}

void MainRoutine() {
  // Files open read-only unless a writer asks otherwise: the file system's
  // own default, nothing to set here.
  random_seed_from_clock();
  InitVKE();
  // The records must exist by now: InitVKE has checked the three addresses, and this is a plain
  // write through pmenus.
  pmenus->OnScreenChange = fe_hooks.ScreenChanged;
  frame_hook = FrameCallback;
  const std::string caption = std::string(program_title) + std::string(program_version);
  OpenScreen(screen_width, screen_height, 8, fullscreen, caption, FrameCallback, EventCallback);
  dim_proc = TintRect;
  activation_handling = 1;
  // A -1 in either coordinate leaves the window where it opened: (-1, 200) moves nothing, (0, 200)
  // does.
  if (window_x != -1 && window_y != -1) SetWindowPos(window_x, window_y);
  Trace(tag_vke, "Main graphics block");
  InitLoad();
  MainLoop();
  ShutdownVKE();
}

void InitVKE() {
  core_init(pgame, pmenus, psysrec);
  // A failed core start shows only as null addresses, so they are tested before the first use of a
  // record.
  if (pgame == nullptr || pmenus == nullptr || psysrec == nullptr) FatalError(tag_init, "InitVKE");
  mount_media();
  Trace(tag_vke, "VKE Korvan Ormis graphics V" + std::string(program_version) + " started");
  Trace("", "");
  Trace(tag_vke, "Loading...");
  random_seed_from_clock();
  reset_frontend_state();
  // Defaults go in first and the stored setup over them; the other order would overwrite the
  // player's settings.
  fe_hooks.DefaultSetup();
  fe_hooks.VKE_LoadSetup();
  mapedge = 0;
  ++runcnt;
  // Needs the two scale flags as loaded above. With up_scale alone the tile is 128 and its half
  // 64, and the core gets the same 128, so both sides measure cells alike.
  tile_size = tile_size_for(all_scale, up_scale);
  tile_half = tile_size / 2;
  core_set_cell_size(tile_size);
  fe_hooks.VKE_Loadlang();
  fe_hooks.LoadInt();
  BuildColorTables();
  Trace(tag_vke, "Finished init");
}

void InitLoad() {
  fe_hooks.InitGraph();
  fe_hooks.VKE_GetMaps();
  fe_hooks.InitInt();
  Trace(tag_vke, std::string("Загрузка завершена"_cp));
}

void ShutdownVKE() {
  Trace(tag_vke, "Graphics closed.");
  // Must precede core_shutdown, which writes the settings out together with the graphics blocks.
  fe_hooks.savesetup_hook();
  fe_hooks.freemaps_hook();
  fe_hooks.free_unit_graphics();
  fe_hooks.free_gui();
  fe_hooks.free_graphics();
  ReleaseSounds();
  core_shutdown();
  CloseDisplay();
}
